#pragma once

#include "receipts/uReceiptContext.h"

#include <QString>

// The two shapes of the processing confirmation 900.
enum class TConfirmationForm {
    Forwarding, // accepted: without the rejection rows (ListGroup 1)
    Rejecting,  // without the netting rows (ListGroup 2)
};

// The 900 answering a business message, built from the '900' rows of
// ibpsReturn. `settingsType` is the type the dispatcher passes (121, 124 for
// a 123, 127, 131, 133, 392, 394, 397 for a 396, 399 for a 398, 404 for a
// 403, 412 for a 411, 419 for a 418); it selects the settings group whose
// status and processing code the 900 carries. Sets the follow-up flag to 1,
// back to 0 for a rejecting or queueing status; a 900 carrying PR03 marks
// the received message (and a sent one of the same identifier) with its
// netting round.
QString BuildProcessingConfirmation900(TReceiptContext &context, const QString &received,
                                       const QString &settingsType, TConfirmationForm form);

// The 900 answering a 143, 151 or 153, built from the '333' rows of
// ibpsReturn with the 333 settings. Leaves the follow-up flag alone.
QString BuildQueryConfirmation900(TReceiptContext &context, const QString &received, TConfirmationForm form);

// The status code the 900 for `settingsType` writes under the current
// settings, and whether it clears the follow-up flag.
struct TConfirmationStatus
{
    QString group;
    QString code;
    bool clearsFollowUp = false;
};
TConfirmationStatus ConfirmationStatus(const QString &settingsType, const class TBusinessSet &settings);
