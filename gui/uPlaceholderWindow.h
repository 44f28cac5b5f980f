#pragma once

#include <QWidget>

// Stands for a window of a menu key whose real window is not built yet: it
// bears the window's name ("frm" + key), the entry's caption as its title,
// and says which window it stands for.
class TfrmPlaceholder : public QWidget
{
    Q_OBJECT

public:
    TfrmPlaceholder(const QString &key, QWidget *parent = nullptr);

    const QString &Key() const { return m_key; }

private:
    QString m_key;
};
