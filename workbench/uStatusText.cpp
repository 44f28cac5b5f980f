/*
 * Builds the four status-bar texts: the current profile name, then three work dates read from the
 * parameter cache and turned from eight-digit form into dashed form.
 */
#include "workbench/uStatusText.h"

#include "base/uSettings.h"
#include "data/uDateText.h"
#include "data/uParams.h"

QStringList StatusBarPanels()
{
    const auto cache = Settings::ParamCache();
    return {
        QStringLiteral("仿真行：") + Settings::CurrentProfile(),
        QStringLiteral("当前工作日：") + Date8ToDashed(cache->Get(kCurrentWorkDate)),
        QStringLiteral("大额工作日：") + Date8ToDashed(cache->Get(kHvpsWorkDate)),
        QStringLiteral("小额工作日：") + Date8ToDashed(cache->Get(kBepsWorkDate)),
    };
}
