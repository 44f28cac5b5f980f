#pragma once

#include "receipts/uReceiptContext.h"
#include "transport/uMessageAnswerer.h"

#include <QString>
#include <QStringList>

// The mandatory elements of a receipt that ended empty, in document order,
// each once: leaf elements without content whose tag is mandatory (是否强制项
// "M") in every ibpsDetail row of that tag of the receipt's type (header
// positions 64 to 66).
QStringList EmptyMandatoryElements(const QString &receipt);

// The receipt engine: answers every message the bank side sends, the way the
// central system would. One engine belongs to each listener thread; it
// reloads businessset.ini before every answer, so a change saved in the
// settings window applies to the next message.
class TReturnOperate : public TMessageAnswerer
{
public:
    TReturnOperate() = default;
    TReturnOperate(const TReturnOperate &) = delete;
    TReturnOperate &operator=(const TReturnOperate &) = delete;

    // Answers a second-generation message (already stored): the 990 when
    // switched on, then the main receipt and a follow-up chosen by the
    // message type and the settings. Each receipt is sent, then recorded on
    // the received message. Gives the main receipt text, empty when none was
    // produced. A missing settings file is logged and nothing is answered.
    QString AnswerXmlMessage(const QString &text) override;

    // Answers a first-generation message: the 990, then 910 and 253 for a
    // large-value message or 920 for a bulk one, as switched on.
    void AnswerFirstGenerationMessage(const QString &text) override;

    // The state of the receipt under construction (settings, follow-up flag).
    TReceiptContext &Context() { return m_context; }

private:
    struct TAnswer
    {
        QString mainReceipt;
        QString followUp;
        QString followUpType;
    };
    bool ReloadSettings();
    TAnswer BuildAnswer(const QString &text, const QString &type);

    TReceiptContext m_context;
};
