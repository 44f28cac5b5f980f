#pragma once

#include "TestRuntime.h"

#include "data/uParams.h"
#include "gui/uFieldWidgets.h"
#include "gui/uMessageDetailWindow.h"
#include "workbench/uFieldBinder.h"
#include "workbench/uMessageListController.h"
#include "workbench/uMessageMembers.h"

#include <gtest/gtest.h>

#include <memory>

// What a form still needs before 生成, filled the way a tester does: every
// mandatory field on screen that is empty gets a value (a fixed-length field
// one of its length, a date picker is ticked), and a fixed-length field whose
// text has another length gets one of the right length.
inline void FillMandatoryFields(TIbpsControl &binder)
{
    for (int i = 0; i < binder.Count(); ++i) {
        const TIbpsControlInfo &entry = binder.EntryAt(i);
        TFieldControl &control = *entry.Control;
        if (!control.OnScreen())
            continue;
        const int exact = entry.DataType.startsWith("Exact") ? FieldRules::LengthOf(entry.DataType) : 0;
        if (control.Kind() == TControlKind::Date) {
            if (entry.Mandatory)
                control.SetChecked(true);
        } else if (exact > 0 && !control.Text().isEmpty() && control.Text().size() != exact) {
            control.SetText(QString(exact, QLatin1Char('1')));
        } else if (entry.Mandatory && control.Text().trimmed().isEmpty()) {
            control.SetText(exact > 0 ? QString(exact, QLatin1Char('1')) : QStringLiteral("1"));
        }
    }
}

// Detail windows of new messages on a fresh runtime, as 新增 opens them.
class DetailWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
        LoadParams();
    }

    std::unique_ptr<TfrmMessageDetail> open(const QString &key)
    {
        list = std::make_unique<TMessageListController>(*FindMessageMember(key));
        if (!list->Open())
            return nullptr;
        list->Select(1);
        return std::make_unique<TfrmMessageDetail>(list->Engine(), TDetailMode::Add);
    }

    TestRuntime runtime;
    std::unique_ptr<TMessageListController> list;
};
