/*
 * Holds the bill and cheque pictures of a message member as decoded bytes between showing and
 * preparing. ImageSlotsOf picks a member's fixed slot table, which TBillImages copies. Load fills
 * pictures and per-page image types through a value reader, SetPicture and ClearPicture edit them,
 * and Apply checks every shown slot before writing elements through a setter. Pictures are keyed
 * by slot index and types by page, so the two slots of one page share one type.
 */
#include "workbench/uBillImages.h"

#include "compose/uBase64.h"

namespace {

// Front then back, both writing the page's one type element; both are required, and the front
// takes more Base64 text than the back.
QList<TImageSlot> billSlots(const QString &page)
{
    return {
        {page, QStringLiteral("票据正面图像"), page + QStringLiteral("票据图像类型"), page + QStringLiteral("票据正面图像数据"),
         page + QStringLiteral("票据正面图像长度"), 600000, QStringLiteral("请载入票据正面图像！"),
         QStringLiteral("票据正面图像文件太大！"), false},
        {page, QStringLiteral("票据背面图像"), page + QStringLiteral("票据图像类型"), page + QStringLiteral("票据背面图像数据"),
         page + QStringLiteral("票据背面图像长度"), 200000, QStringLiteral("请载入票据背面图像！"),
         QStringLiteral("票据背面图像文件太大！"), false},
    };
}

} // namespace

const QList<TImageSlot> &ImageSlotsOf(const TMessageMember &member)
{
    static const QList<TImageSlot> none;
    // Four slots in this order: B308 front, B308 back, B309 front, B309 back; these indices are
    // what SlotsOfPage returns and what keys the pictures.
    static const QList<TImageSlot> beps127 = billSlots(QStringLiteral("B308")) + billSlots(QStringLiteral("B309"));
    // This slot sits on the main form and has no type element; its missing text is empty, so Apply
    // accepts it without a picture.
    static const QList<TImageSlot> beps418{
        {QString(), QStringLiteral("支票正面图像"), QString(), QStringLiteral("支票正面图像数据"),
         QStringLiteral("支票正面图像长度"), 600000, QString(), QStringLiteral("支票正面图像文件太大！"), true},
    };
    if (member.key == QLatin1String("Beps127"))
        return beps127;
    if (member.key == QLatin1String("Beps418"))
        return beps418;
    return none;
}

bool IsImageElement(const TMessageMember &member, const QString &name)
{
    // The non-empty test keeps an empty name from matching the cheque slot's empty type element.
    for (const TImageSlot &slot : ImageSlotsOf(member))
        if (name == slot.dataElement || name == slot.lengthElement || (!slot.typeElement.isEmpty() && name == slot.typeElement))
            return true;
    return false;
}

TBillImages::TBillImages(const TMessageMember &member) : m_slots(ImageSlotsOf(member))
{
}

QList<int> TBillImages::SlotsOfPage(const QString &page) const
{
    QList<int> found;
    for (int i = 0; i < m_slots.size(); ++i)
        if (m_slots.at(i).page == page)
            found.append(i);
    return found;
}

void TBillImages::Load(const std::function<QString(const QString &name)> &valueOf)
{
    m_pictures.clear();
    m_types.clear();
    for (int i = 0; i < m_slots.size(); ++i) {
        const TImageSlot &slot = m_slots.at(i);
        if (!slot.typeElement.isEmpty())
            m_types.insert(slot.page, valueOf(slot.typeElement));
        try {
            const QByteArray picture = Base64Decode(valueOf(slot.dataElement));
            if (!picture.isEmpty())
                m_pictures.insert(i, picture);
        } catch (const EBase64Error &) {
            // A damaged text shows no picture; loading one replaces it.
        }
    }
}

void TBillImages::SetPicture(int slot, const QByteArray &jpeg)
{
    if (slot < 0 || slot >= m_slots.size())
        return;
    m_pictures.insert(slot, jpeg);
    m_types.insert(m_slots.at(slot).page, kLoadedImageType);
}

void TBillImages::ClearPicture(int slot)
{
    m_pictures.remove(slot);
}

QString TBillImages::Apply(const std::function<bool(const TImageSlot &slot)> &shown,
                           const std::function<void(const QString &name, const QString &value)> &set) const
{
    QHash<int, QString> texts;
    for (int i = 0; i < m_slots.size(); ++i) {
        const TImageSlot &slot = m_slots.at(i);
        // Every shown slot is checked before any set call, so a refusal leaves the message
        // untouched; a missing B309 back picture refuses even when B308 passed.
        if (!shown(slot))
            continue;
        const QString text = Base64Encode(m_pictures.value(i));
        if (text.isEmpty() && !slot.missing.isEmpty())
            return slot.missing;
        if (text.size() > slot.limit)
            return slot.tooLarge;
        texts.insert(i, text);
    }
    // An optional slot without a picture reaches here with empty text and sets empty data and an
    // empty length, not "0".
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const TImageSlot &slot = m_slots.at(it.key());
        if (!slot.typeElement.isEmpty())
            set(slot.typeElement, m_types.value(slot.page));
        set(slot.dataElement, it.value());
        set(slot.lengthElement, it.value().isEmpty() ? QString() : QString::number(it.value().size()));
    }
    return {};
}
