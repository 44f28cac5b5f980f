/*
 * A group box that shows one picture slot of a TBillImages and lets the tester load or clear it.
 * The panel keeps no image data of its own: ShowPicture reads the slot's JPEG from the shared
 * images object each time, and loading or clearing writes back through SetPicture or ClearPicture,
 * so the panel and the window's message stay in step. Loading runs from the file dialog through
 * LoadFile and JpegOf to SetPicture, then ShowPicture.
 */
#include "gui/uBillImagePanel.h"

#include "base/uUserInteraction.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label's fixed size; every picture is scaled to fit inside it with its aspect ratio kept.
const QSize kPictureSize(320, 160);

} // namespace

QString ImageFileFilter()
{
    // The shown name keeps its ";"; the patterns Qt matches are the ones in
    // the last parentheses (hidden by the dialog).
    return QStringLiteral("支持图片类型(*.bmp;*.jpg) (*.bmp *.jpg)");
}

QByteArray JpegOf(const QImage &image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    // The buffer writes straight into bytes; a failed save clears any partial data, so every
    // failure reaches the caller as empty bytes.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG"))
        bytes.clear();
    return bytes;
}

// slot must be a valid index into images.Slots(), and images must outlive the panel, which holds
// only a reference to it.
TBillImagePanel::TBillImagePanel(TBillImages &images, int slot, QWidget *parent)
    : QGroupBox(images.Slots().at(slot).caption, parent), m_images(images), m_slot(slot)
{
    const TImageSlot &info = images.Slots().at(slot);
    setObjectName(info.dataElement);
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgPicture"));
    picture->setFixedSize(kPictureSize);
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setAlignment(Qt::AlignCenter);
    btnLoad = new QPushButton(QStringLiteral("加载图像"), this);
    btnLoad->setObjectName(QStringLiteral("btnLoadImage"));
    connect(btnLoad, &QPushButton::clicked, this, &TBillImagePanel::btnLoadClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnLoad);
    // Only clearable slots get a clear button; for the others btnClear stays null.
    if (info.clearable) {
        btnClear = new QPushButton(QStringLiteral("清除图像"), this);
        btnClear->setObjectName(QStringLiteral("btnClearImage"));
        connect(btnClear, &QPushButton::clicked, this, &TBillImagePanel::btnClearClick);
        buttons->addWidget(btnClear);
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(buttons);
}

void TBillImagePanel::ShowPicture()
{
    QImage image;
    const QByteArray jpeg = m_images.Picture(m_slot);
    // Empty data skips decoding; empty or undecodable bytes both leave the image null and the
    // label blank.
    if (!jpeg.isEmpty())
        image.loadFromData(jpeg);
    if (image.isNull()) {
        picture->clear();
        return;
    }
    picture->setPixmap(QPixmap::fromImage(image).scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TBillImagePanel::LoadFile(const QString &path)
{
    // An unreadable or non-picture file gives a null QImage, which JpegOf turns into empty bytes.
    const QByteArray jpeg = JpegOf(QImage(path));
    if (jpeg.isEmpty()) {
        UserInteraction::Show(QStringLiteral("无法载入图像文件：") + path, TMessageKind::Error);
        return false;
    }
    // The file is stored in its re-encoded JPEG form, so a loaded BMP is kept as JPEG.
    m_images.SetPicture(m_slot, jpeg);
    ShowPicture();
    return true;
}

void TBillImagePanel::btnLoadClick()
{
    QFileDialog dialog(this, QStringLiteral("加载图像"));
    dialog.setObjectName(QStringLiteral("dlgLoadImage"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(ImageFileFilter());
    // The check on selectedFiles keeps constFirst from running on an empty list.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        LoadFile(dialog.selectedFiles().constFirst());
}

void TBillImagePanel::btnClearClick()
{
    m_images.ClearPicture(m_slot);
    ShowPicture();
}
