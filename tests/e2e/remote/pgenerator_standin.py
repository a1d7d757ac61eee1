#!/usr/bin/env python3
"""A stand-in for a calibration program driving a PGenerator, for the end-to-end tests.

usage: pgenerator_standin.py DIR PORT
DIR/steps holds one step a line: a command (sent to 127.0.0.1:PORT over TCP with the
protocol's end, 0x02 0x0D) or "PROBE" (the discovery datagram "Who is a PGenerator" to UDP
port 1977 of 127.0.0.1). Before step N (from 0) it waits for the test to create DIR/go.N;
it writes the monotonic time of the send to DIR/sent.N and the answer to DIR/answer.N
(empty when none came in 5 s). It connects once, retrying while the program starts. Ends
after the last step or when DIR/quit appears."""
import os
import socket
import sys
import time

END = b"\x02\r"


def wait_for(path, also):
    while not os.path.exists(path):
        if os.path.exists(also):
            sys.exit(0)
        time.sleep(0.005)


def write(folder, name, data):
    tmp = os.path.join(folder, name + ".tmp")
    with open(tmp, "wb") as f:
        f.write(data)
    os.rename(tmp, os.path.join(folder, name))


def connect(port, quit_path):
    limit = time.monotonic() + 20
    while True:
        try:
            conn = socket.create_connection(("127.0.0.1", port), timeout=5)
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            return conn
        except OSError:
            if time.monotonic() > limit or os.path.exists(quit_path):
                sys.exit(1)
            time.sleep(0.05)


def answer(conn):
    data = b""
    conn.settimeout(5)
    try:
        while END not in data:
            chunk = conn.recv(4096)
            if not chunk:
                break
            data += chunk
    except socket.timeout:
        pass
    return data


def probe():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.settimeout(5)
        s.sendto(b"Who is a PGenerator", ("127.0.0.1", 1977))
        try:
            return s.recv(512)
        except socket.timeout:
            return b""


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    quit_path = os.path.join(folder, "quit")
    with open(os.path.join(folder, "steps"), encoding="utf-8") as f:
        steps = [line.rstrip("\n") for line in f if line.strip()]
    conn = connect(port, quit_path)
    for n, step in enumerate(steps):
        wait_for(os.path.join(folder, "go.%d" % n), quit_path)
        sent = "%.6f" % time.monotonic()
        if step == "PROBE":
            got = probe()
        else:
            conn.sendall(step.encode("utf-8") + END)
            got = answer(conn)
        write(folder, "sent.%d" % n, sent.encode())
        write(folder, "answer.%d" % n, got)
    wait_for(quit_path, quit_path)
    conn.close()


if __name__ == "__main__":
    main()
