/*
 * Checks the pictures of BEPS bill messages in a detail window built from models: the pictures
 * each shown addenda page requires, their Base64 size limits, the length and type fields Prepare
 * fills, and pictures coming back from a stored message. ImageForm opens a message list, queries
 * and selects a row, binds one TFieldModel per field of every page and then starts the controller.
 * choose() and showPages() mimic the tester and the window's tabs. Before each test,
 * BillImagesTest writes a configuration with the SHA profile and agent mode, then loads the
 * parameters.
 */
#include "TestRuntime.h"

#include "compose/uBase64.h"
#include "data/uChoiceList.h"
#include "data/uParams.h"
#include "workbench/uBillImages.h"
#include "workbench/uMessageDetailController.h"
#include "workbench/uMessageListController.h"

#include <QDate>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A detail window of models bound as the window binds them: the fields of
// its pages (pictures are not fields), addenda fields on screen with their
// page.
class ImageForm
{
public:
    // The list is always queried before a row is selected, and the controller is built over the
    // list's engine, so both share the same values.
    explicit ImageForm(const QString &key, TDetailMode mode = TDetailMode::Add, int position = 1)
        : list(*FindMessageMember(key))
    {
        opened = list.Open();
        list.Query({});
        list.Select(position);
        detail = std::make_unique<TMessageDetailController>(list.Engine(), mode);
        for (const TMessageDetailController::TPage &page : detail->Pages())
            for (const TFieldRow &row : page.fields) {
                // ISODate fields become date controls and listed elements become combos that take
                // free text; generated fields start disabled.
                TControlKind kind = row.dataType == "ISODate" ? TControlKind::Date : TControlKind::Edit;
                if (detail->IsCombo(row.name))
                    kind = TControlKind::Combo;
                controls.push_back(std::make_unique<TFieldModel>(kind));
                controls.back()->freeText = kind == TControlKind::Combo;
                controls.back()->enabled = !row.generated;
                detail->Binder().AddControl(row.name, controls.back().get());
            }
        // Start runs only after every control is bound; showPages then marks the fields of hidden
        // pages.
        detail->Start();
        showPages();
    }

    TFieldModel *field(const QString &name)
    {
        const int i = detail->Binder().IndexOfName(name);
        // Returns nullptr when no control is bound under name.
        return i >= 0 ? static_cast<TFieldModel *>(detail->Binder().ControlAt(i)) : nullptr;
    }
    // The tester picks a business type; the window's rules and pages follow.
    void choose(const QString &name, const QString &code)
    {
        TFieldModel *control = field(name);
        ASSERT_NE(control, nullptr);
        // Selects the item whose code part equals code; if none matches, the assert below fails
        // the test.
        for (int i = 0; i < control->items.size(); ++i)
            if (SplitCodeText(control->items.at(i), true) == code)
                control->SetCurrentIndex(i);
        ASSERT_EQ(control->Text().left(code.size()), code);
        // Models do not fire their handler when the selection changes, so the window's change rule
        // is run here by hand, and the pages are refreshed after it.
        if (control->changeHandler)
            control->changeHandler();
        showPages();
    }
    void showPages()
    {
        for (const TMessageDetailController::TPage &page : detail->Pages())
            for (const TFieldRow &row : page.fields)
                if (TFieldModel *control = field(row.name))
                    control->tabShown = detail->PageShown(page);
    }
    // Every empty mandatory field on screen gets a value.
    void fillMandatory()
    {
        TIbpsControl &binder = detail->Binder();
        for (int i = 0; i < binder.Count(); ++i) {
            auto *control = static_cast<TFieldModel *>(binder.ControlAt(i));
            // Controls that are off screen or optional are left alone.
            if (!control->OnScreen() || !binder.EntryAt(i).Mandatory)
                continue;
            // Dates get a fixed, checked date; any other empty field gets "1".
            if (control->Kind() == TControlKind::Date) {
                control->checked = true;
                control->date = QDate(2013, 1, 2);
            } else if (control->Text().trimmed().isEmpty()) {
                control->SetText(QStringLiteral("1"));
            }
        }
    }
    // The slot of a picture by its data element.
    int slot(const QString &dataElement) const
    {
        const QList<TImageSlot> &pictures = detail->Images().Slots();
        for (int i = 0; i < pictures.size(); ++i)
            if (pictures.at(i).dataElement == dataElement)
                return i;
        // Returns -1 when no slot holds the element.
        return -1;
    }
    void load(const QString &dataElement, int bytes)
    {
        ASSERT_GE(slot(dataElement), 0) << dataElement.toStdString();
        // The picture is bytes copies of the byte 0xd8; only its size matters to the limit checks.
        detail->Images().SetPicture(slot(dataElement), QByteArray(bytes, '\xd8'));
    }
    QString value(const QString &name) { return list.Engine().Value(name); }

    TMessageListController list;
    bool opened = false;
    std::unique_ptr<TMessageDetailController> detail;
    std::vector<std::unique_ptr<TFieldModel>> controls;
};

class BillImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // agentmode=1 and the SHA profile are written before LoadParams, so the parameters load
        // under them.
        runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
        LoadParams();
    }

    TestRuntime runtime;
};

} // namespace

// The pictures of a bill's page are required and limited in Base64
// characters (front 600000, back 200000: 450000 and 150000 bytes); a page
// not shown requires nothing. Its pictures sit on their page, not as fields.
TEST_F(BillImagesTest, BillPagesRequireTheirPicturesWithinTheLimits)
{
    struct Case
    {
        QString type;
        QList<QPair<QString, int>> pictures; // data element, bytes
        QString refusal;
    };
    // The limits are in Base64 characters. A 450000-byte front encodes to 4*((450000+2)/3) =
    // 600000, exactly the front limit, while 450001 bytes give 600004 and are refused; a
    // 150000-byte back gives 200000. B310 needs the B309 pictures, so B308 pictures loaded under
    // B310 leave its front missing.
    const QList<Case> cases{
        {"B308", {{"B308票据正面图像数据", 450000}, {"B308票据背面图像数据", 150000}}, ""},
        {"B308", {{"B308票据正面图像数据", 450001}, {"B308票据背面图像数据", 3}}, "票据正面图像文件太大！"},
        {"B308", {{"B308票据背面图像数据", 3}}, "请载入票据正面图像！"},
        {"B308", {{"B308票据正面图像数据", 3}}, "请载入票据背面图像！"},
        {"B308", {{"B308票据正面图像数据", 3}, {"B308票据背面图像数据", 150001}}, "票据背面图像文件太大！"},
        {"B310", {{"B308票据正面图像数据", 3}, {"B308票据背面图像数据", 3}}, "请载入票据正面图像！"},
        {"B310", {{"B309票据正面图像数据", 3}, {"B309票据背面图像数据", 4}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.type + " " + c.refusal).toStdString());
        // The messages of the previous case are cleared, so each case sees only its own.
        runtime.interaction().clear();
        ImageForm form("Beps127");
        ASSERT_TRUE(form.opened);
        form.choose("业务类型编码", c.type);
        form.fillMandatory();
        for (const auto &[element, bytes] : c.pictures)
            form.load(element, bytes);
        // Prepare passes only when no refusal is expected, and a refusal is the only message
        // shown.
        EXPECT_EQ(form.detail->Prepare(form.detail->GridRows()), c.refusal.isEmpty());
        EXPECT_EQ(runtime.interaction().shown(), c.refusal.isEmpty() ? QStringList{} : QStringList{c.refusal});
        if (!c.refusal.isEmpty())
            continue;
        for (const auto &[element, bytes] : c.pictures) {
            // The element name starts with a four-character page code and a four-character side,
            // and the length and type field names are built from those parts.
            const QString page = element.left(4);
            const QString side = element.mid(4, 4); // 票据正面 / 票据背面
            EXPECT_EQ(form.value(element), Base64Encode(QByteArray(bytes, '\xd8')));
            // For example, 3 bytes give a length of 4, and 4 bytes give 8.
            EXPECT_EQ(form.value(page + side + "图像长度"), QString::number(4 * ((bytes + 2) / 3)));
            EXPECT_EQ(form.value(page + "票据图像类型"), "jpg");
        }
    }

    // A fresh form shows no picture element among any page's fields, because pictures are held in
    // slots.
    ImageForm form("Beps127");
    for (const TMessageDetailController::TPage &page : form.detail->Pages()) {
        for (const TFieldRow &row : page.fields)
            EXPECT_FALSE(row.name.contains("图像")) << row.name.toStdString();
        // The B308 addenda page lists its two picture slots, front before back.
        if (page.title == "附加数据 B308") {
            EXPECT_EQ(page.images, (QList<int>{form.slot("B308票据正面图像数据"), form.slot("B308票据背面图像数据")}));
        }
    }
}

// A stored bill shows its pictures again; BEPS 418's cheque picture is
// optional, limited to 600000 characters, and emptied when cleared.
TEST_F(BillImagesTest, StoredPicturesComeBackAndTheChequePictureIsOptional)
{
    const QByteArray front("\xff\xd8 front", 8);
    const QByteArray back("\xff\xd8 back", 7);
    {
        // The first form stores a B308 message and leaves scope before the stored one is opened.
        ImageForm form("Beps127");
        form.choose("业务类型编码", "B308");
        form.fillMandatory();
        form.detail->Images().SetPicture(form.slot("B308票据正面图像数据"), front);
        form.detail->Images().SetPicture(form.slot("B308票据背面图像数据"), back);
        // Store gets the grid rows the controller holds; on failure, the shown messages explain
        // why.
        ASSERT_TRUE(form.detail->Store(form.detail->GridRows())) << runtime.interaction().shown().join("|").toStdString();
    }
    // Detail mode at position 2 opens the message just stored, and the list then holds two rows.
    ImageForm stored("Beps127", TDetailMode::Detail, 2);
    ASSERT_EQ(stored.list.Rows().size(), 2);
    EXPECT_EQ(stored.detail->Images().Picture(stored.slot("B308票据正面图像数据")), front);
    EXPECT_EQ(stored.detail->Images().Picture(stored.slot("B308票据背面图像数据")), back);
    // The image type is kept per page code, and the B309 slot of a B308 bill stays empty.
    EXPECT_EQ(stored.detail->Images().ImageType("B308"), "jpg");
    EXPECT_TRUE(stored.detail->Images().Picture(stored.slot("B309票据正面图像数据")).isEmpty());

    struct Case
    {
        int bytes; // 0: no picture
        QString refusal;
        QString length;
    };
    // With no picture, the length and the data both come back empty. 450000 bytes give the length
    // 600000, exactly the limit, and 450001 bytes are refused.
    for (const Case &c : QList<Case>{{0, "", ""}, {450000, "", "600000"}, {450001, "支票正面图像文件太大！", ""}}) {
        SCOPED_TRACE(c.bytes);
        runtime.interaction().clear();
        ImageForm form("Beps418");
        form.fillMandatory();
        form.list.Engine().SetValue("支票正面图像数据", "QUJD"); // left from an earlier message
        if (c.bytes > 0)
            form.load("支票正面图像数据", c.bytes);
        // The message has no lists, so Prepare gets no grids.
        EXPECT_EQ(form.detail->Prepare({}), c.refusal.isEmpty());
        EXPECT_EQ(runtime.interaction().shown(), c.refusal.isEmpty() ? QStringList{} : QStringList{c.refusal});
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(form.value("支票正面图像长度"), c.length);
            // The data's size equals its length field; with no picture, the leftover QUJD is gone,
            // since its size is 0.
            EXPECT_EQ(form.value("支票正面图像数据").size(), c.length.toInt());
        }
    }
}
