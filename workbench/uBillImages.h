#pragma once

#include "workbench/uMessageMembers.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// The pictures a message window carries as Base64 text: the front and back
// of a bill on BEPS 127's B308 and B309 pages, the front of a cheque on
// BEPS 418. The window shows and loads the pictures; here they are JPEG
// bytes, read from the message at show and written into it when preparing.

struct TImageSlot
{
    QString page;          // the page's element prefix ("B308"); empty: the main form
    QString caption;       // "票据正面图像"
    QString typeElement;   // "B308票据图像类型" (empty: the message carries no type)
    QString dataElement;   // "B308票据正面图像数据"
    QString lengthElement; // "B308票据正面图像长度"
    int limit = 0;         // most Base64 characters the message takes
    QString missing;       // refusal without a picture (empty: the picture is optional)
    QString tooLarge;      // refusal over the limit
    bool clearable = false; // the window offers "清除图像"
};

// The pictures of a member's detail window (none for most).
const QList<TImageSlot> &ImageSlotsOf(const TMessageMember &member);
// Whether an element is one of these pictures' type, data or length: the
// window shows the picture instead of a field for it.
bool IsImageElement(const TMessageMember &member, const QString &name);

// The image type a loaded picture gives its page.
inline const QString kLoadedImageType = QStringLiteral("jpg");

class TBillImages
{
public:
    explicit TBillImages(const TMessageMember &member);

    const QList<TImageSlot> &Slots() const { return m_slots; }
    // The slots of a page (by its element prefix; empty: the main form).
    QList<int> SlotsOfPage(const QString &page) const;

    // At show: the pictures and image types the message holds. A stored
    // text that is not Base64 gives no picture.
    void Load(const std::function<QString(const QString &name)> &valueOf);

    // A slot's picture as JPEG bytes (empty: none).
    QByteArray Picture(int slot) const { return m_pictures.value(slot); }
    // A picture loaded by the tester (already JPEG): its page's image type
    // becomes "jpg".
    void SetPicture(int slot, const QByteArray &jpeg);
    void ClearPicture(int slot);
    QString ImageType(const QString &page) const { return m_types.value(page); }

    // When preparing: every slot that `shown` accepts is checked (a missing
    // or too large picture: the refusal's message, nothing set); then each
    // slot's image type, Base64 text and its length are set. Optional slots
    // without a picture set empty text and length.
    QString Apply(const std::function<bool(const TImageSlot &slot)> &shown,
                  const std::function<void(const QString &name, const QString &value)> &set) const;

private:
    QList<TImageSlot> m_slots;
    QHash<int, QByteArray> m_pictures;
    QHash<QString, QString> m_types; // page -> image type
};
