/*
 * Tests the bill-picture panels of the message detail window, using the DetailWindowTest fixture
 * (open, runtime, list, FillMandatoryFields). One test loads a BMP front and a JPEG back through a
 * scripted file dialog and saves. It then reopens the stored messages through a list controller
 * and checks each side's Base64 JPEG data, its length and its decoded size. The other test loads a
 * cheque picture directly, clears it, and checks that the generated preview carries no picture
 * content. ModalScript handlers are registered before the clicks that open the dialogs, and
 * finished() confirms they all ran.
 */
#include "DetailWindowHelpers.h"
#include "ModalScript.h"
#include "TestRuntime.h"

#include "compose/uBase64.h"
#include "data/uParams.h"
#include "gui/uBillImagePanel.h"
#include "gui/uFieldWidgets.h"
#include "gui/uMessageDetailWindow.h"
#include "gui/uReportView.h"
#include "workbench/uMessageListController.h"

#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Adds a helper that writes coloured picture files into the test runtime folder.
class BillImageWindowTest : public DetailWindowTest
{
protected:
    // A small picture file made for the test.
    QString picture(const QString &name, QColor colour)
    {
        // The 48x24 size is what each stored JPEG is checked against after decoding, so a panel
        // that rescaled the picture would fail that check.
        QImage image(48, 24, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = runtime.path(name);
        // EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

} // namespace

// BEPS 127 page B308: the tester loads a BMP front and a JPEG back through
// "加载图像" and saves; the stored message holds both as Base64 JPEG data
// with their lengths and the type "jpg".
TEST_F(BillImageWindowTest, BillPicturesLoadedOnTheirPageAreStoredAsJpeg)
{
    const QString front = picture("front.bmp", Qt::red);
    const QString back = picture("back.jpg", Qt::blue);
    auto detail = open("Beps127");
    ASSERT_NE(detail, nullptr);
    auto *type = qobject_cast<QComboBox *>(detail->Field("业务类型编码")->Widget());
    ASSERT_NE(type, nullptr);
    // Picks the entry whose text starts with B308; choosing it is what makes the B308 picture page
    // shown.
    type->setCurrentIndex(type->findText("B308", Qt::MatchStartsWith));
    auto *frontPanel = detail->findChild<TBillImagePanel *>("B308票据正面图像数据");
    auto *backPanel = detail->findChild<TBillImagePanel *>("B308票据背面图像数据");
    ASSERT_NE(frontPanel, nullptr);
    ASSERT_NE(backPanel, nullptr);
    // A required picture gets no clear button, so the pointer stays null.
    EXPECT_EQ(frontPanel->btnClear, nullptr); // a bill's pictures are required
    EXPECT_EQ(detail->Field("B308票据正面图像数据"), nullptr); // a picture, not a field
    QWidget *page = frontPanel;
    // Climbs the parent chain until it reaches a widget that is itself a page of the tab widget,
    // because indexOf returns -1 for anything nested deeper.
    while (page && detail->pages->indexOf(page) < 0)
        page = page->parentWidget();
    const int tab = detail->pages->indexOf(page);
    EXPECT_EQ(detail->pages->tabText(tab), "附加数据 B308");
    EXPECT_TRUE(detail->pages->isTabVisible(tab));
    FillMandatoryFields(detail->Controller().Binder());

    ModalScript tester;
    // One handler per file, registered in the same order as the two load clicks below, front then
    // back.
    for (const QString &file : {front, back})
        tester.on<QFileDialog>("dlgLoadImage", [file](QFileDialog *dialog) {
            EXPECT_EQ(dialog->nameFilters(), QStringList{ImageFileFilter()});
            auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(file);
            static_cast<QDialog *>(dialog)->accept();
        });
    frontPanel->btnLoad->click();
    backPanel->btnLoad->click();
    // Fails the test if either file dialog never opened.
    ASSERT_TRUE(tester.finished());
    EXPECT_FALSE(frontPanel->picture->pixmap().isNull());
    EXPECT_FALSE(backPanel->picture->pixmap().isNull());

    detail->btnSave->click();
    EXPECT_EQ(runtime.interaction().shown(), QStringList{"保存成功!"});

    TMessageListController stored(*FindMessageMember("Beps127"));
    ASSERT_TRUE(stored.Open());
    stored.Query({});
    // Saving one message yields two rows in total, and the second row is read back.
    ASSERT_EQ(stored.Rows().size(), 2);
    stored.Select(2);
    EXPECT_EQ(stored.Engine().Value("B308票据图像类型"), "jpg");
    for (const QString &side : {QStringLiteral("正面"), QStringLiteral("背面")}) {
        const QString text = stored.Engine().Value("B308票据" + side + "图像数据");
        // The stored length is the Base64 text's character count, not the decoded byte count; 3
        // bytes encode to 4 characters.
        EXPECT_EQ(stored.Engine().Value("B308票据" + side + "图像长度"), QString::number(text.size()));
        const QByteArray jpeg = Base64Decode(text);
        // FF D8 is the JPEG start-of-image marker, so even the BMP front is stored as JPEG.
        EXPECT_TRUE(jpeg.startsWith("\xff\xd8")) << side.toStdString();
        const QImage image = QImage::fromData(jpeg, "JPG");
        EXPECT_EQ(image.size(), QSize(48, 24)) << side.toStdString();
    }
}

// BEPS 418: "清除图像" takes the loaded cheque picture away, and the
// message then goes without one.
TEST_F(BillImageWindowTest, AClearedChequePictureLeavesTheMessageWithout)
{
    auto detail = open("Beps418");
    ASSERT_NE(detail, nullptr);
    // Unlike the B308 pictures, the cheque picture is optional, so its panel has a clear button.
    auto *panel = detail->findChild<TBillImagePanel *>("支票正面图像数据");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->btnClear, nullptr);
    FillMandatoryFields(detail->Controller().Binder());

    // LoadFile bypasses the file dialog, so no modal script is needed here.
    ASSERT_TRUE(panel->LoadFile(picture("cheque.bmp", Qt::green)));
    EXPECT_FALSE(panel->picture->pixmap().isNull());
    panel->btnClear->click();
    EXPECT_TRUE(panel->picture->pixmap().isNull());

    QString preview;
    ModalScript tester;
    tester.on<TfrmReportView>("frmReportView", [&](TfrmReportView *view) {
        preview = view->memo->toPlainText();
        view->btnClose->click();
    });
    detail->btnGen->click();
    ASSERT_TRUE(tester.finished()) << runtime.interaction().shown().join("|").toStdString();
    // <Nb> shows that a message was generated, while the absent <Cntt> element shows that no
    // picture content went with it.
    EXPECT_TRUE(preview.contains("<Nb>")) << preview.toStdString();
    EXPECT_FALSE(preview.contains("<Cntt>")) << preview.toStdString();
    EXPECT_EQ(list->Engine().Value("支票正面图像数据"), "");
}
