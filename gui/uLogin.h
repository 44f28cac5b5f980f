#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The listening console "监听连接", through which the tester starts and
// stops the transport. Server role: the two check boxes connect row 0's
// participant and start the listeners, any number of times, and the console
// counts what arrives and what is answered. Client role: the agent endpoint
// of row 0 and a connection test. Not modal; closing only hides it.
//
// Connecting, listening and the connection test wait on sockets, so they
// run one after another on a worker thread of their own, never on the GUI
// thread; their outcome comes back as messages and runtime events.
class TwLogin : public QWidget
{
    Q_OBJECT

public:
    // `loadServers`: load the server table first (the console of the menu;
    // at start-up the runtime has just loaded it).
    explicit TwLogin(QWidget *parent = nullptr, bool loadServers = true);

    QCheckBox *cbConnect;
    QCheckBox *cbListen;
    QPushButton *btnCon;
    QPushButton *btnExit;

    // Counts since the console was created.
    int ReceivedCount() const { return m_received; }
    int ReceiptsSentCount() const { return m_receiptsSent; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyRole();
    void fillEndpoints();
    void updateCounts();
    void cbConnectClick(bool checked);
    void cbListenClick(bool checked);
    void btnConClick();

    QTabWidget *m_pages;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QWidget *Panel1;
    QLineEdit *edtServerIP;
    QLineEdit *edtServerPort;
    QLabel *m_recLabel;
    QLineEdit *edtRec;
    QLabel *lblPorts;
    QLabel *lblReceived;
    QLabel *lblReceiptsSent;
    int m_received = 0;
    int m_receiptsSent = 0;
    int m_receiptsFailed = 0;
};

// Waits until the consoles' queued socket work is done (before the
// transport stops).
void WaitForConsoleWork();
// Runs a piece of socket work on the consoles' worker thread, in order.
void RunConsoleWork(std::function<void()> work);
