#pragma once

#include "workbench/uBillImages.h"

#include <QByteArray>
#include <QGroupBox>
#include <QString>

class QImage;
class QLabel;
class QPushButton;

// A picture of a message window (a bill's front or back, a cheque's
// front): the picture as the window holds it, "加载图像" to load a BMP or
// JPEG file (re-encoded as JPEG) and, where the message may go without it,
// "清除图像". The box is named after the picture's data element.
class TBillImagePanel : public QGroupBox
{
    Q_OBJECT

public:
    TBillImagePanel(TBillImages &images, int slot, QWidget *parent = nullptr);

    // Shows the picture the window holds (none: an empty box).
    void ShowPicture();
    // Loads a picture file into the window; false (and a message) when the
    // file holds no picture.
    bool LoadFile(const QString &path);

    QLabel *picture;
    QPushButton *btnLoad;
    QPushButton *btnClear = nullptr;

private:
    void btnLoadClick();
    void btnClearClick();

    TBillImages &m_images;
    int m_slot;
};

// The file dialog's filter: "支持图片类型(*.bmp;*.jpg)" choosing *.bmp and *.jpg.
QString ImageFileFilter();
// A picture as JPEG data with the imaging library's default quality (empty
// for a null picture).
QByteArray JpegOf(const QImage &image);
