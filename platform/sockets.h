#pragma once
// The sockets of the system being built for, under one name for the network sessions.
#ifdef _WIN32
#include "platform/win32/tcp_stream.h"
namespace vx::sockets {
using win32::StopSignal;
using win32::TcpStream;
} // namespace vx::sockets
#else
#include "platform/posix/tcp_stream.h"
namespace vx::sockets {
using posix::StopSignal;
using posix::TcpStream;
} // namespace vx::sockets
#endif
