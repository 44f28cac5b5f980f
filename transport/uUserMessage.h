#pragma once

#include <QString>
#include <functional>

// Messages the transport shows the user (message boxes on the desktop: "报文
// 发送成功", "连接主机失败,错误描述:" ...). The shell installs where they go;
// without a sink they are written to the activity log.
using TUserMessageSink = std::function<void(const QString &)>;

void SetUserMessageSink(TUserMessageSink sink);
void ShowUserMessage(const QString &text);
