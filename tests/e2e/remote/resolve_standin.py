#!/usr/bin/env python3
"""A stand-in for a Resolve calibration program, for the end-to-end tests.

usage: resolve_standin.py DIR
Listens on 127.0.0.1 at a free port and writes it to DIR/port. DIR/steps holds one
document a line; before sending line N (from 0) it waits for the test to create DIR/go.N,
then sends the line as one length-prefixed message and writes the monotonic time of the
send to DIR/sent.N. Ends after the last line or when DIR/quit appears."""
import os
import socket
import struct
import sys
import time


def wait_for(path, also):
    while not os.path.exists(path):
        if os.path.exists(also):
            sys.exit(0)
        time.sleep(0.005)


def main():
    folder = sys.argv[1]
    quit_path = os.path.join(folder, "quit")
    with open(os.path.join(folder, "steps"), encoding="utf-8") as f:
        steps = [line.rstrip("\n") for line in f if line.strip()]
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    with open(os.path.join(folder, "port.tmp"), "w") as f:
        f.write(str(server.getsockname()[1]))
    os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    conn, _ = server.accept()
    conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    for n, doc in enumerate(steps):
        wait_for(os.path.join(folder, "go.%d" % n), quit_path)
        data = doc.encode("utf-8")
        conn.sendall(struct.pack(">I", len(data)) + data)
        with open(os.path.join(folder, "sent.%d" % n), "w") as f:
            f.write("%.6f" % time.monotonic())
    wait_for(quit_path, quit_path)
    conn.close()


if __name__ == "__main__":
    main()
