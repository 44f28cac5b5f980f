#pragma once

#include <QMutex>
#include <QString>

// The TCP server of the server role on AgentPort, through which client-role
// copies hand over their messages. One thread per connection reads agent
// frames (an ignored byte, 8 length digits, the body) for as long as the
// connection stays open and relays each body to the bank side with
// ForwardToParticipant; bodies holding "#FIN#" are read and ignored. A
// header that is no number is logged and drops that connection only.
namespace AgentServer {

// Listens on all local addresses (backlog 30). Port 0 picks a free port.
// False with the error text when the port cannot be listened on. A running
// server is stopped first.
bool Start(int port, QString *error = nullptr);
// Closes the listening socket and every connection and ends their threads.
void Stop();
bool IsRunning();
// The port listened on; 0 when not running.
int Port();

} // namespace AgentServer

// Serialises the relays of the agent server's connection threads.
QMutex &ForwardingLock();
