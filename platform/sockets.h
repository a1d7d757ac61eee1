#pragma once
// The sockets of the system being built for, under one name for the network sessions.
#ifdef _WIN32
#include "platform/win32/tcp_listener.h"
namespace vx::sockets {
using win32::StopSignal;
using win32::TcpListener;
using win32::TcpStream;
using win32::UdpListener;
} // namespace vx::sockets
#else
#include "platform/posix/tcp_listener.h"
namespace vx::sockets {
using posix::StopSignal;
using posix::TcpListener;
using posix::TcpStream;
using posix::UdpListener;
} // namespace vx::sockets
#endif
