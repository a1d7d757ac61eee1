#!/usr/bin/env python3
"""A stand-in for a Resolve calibration program: listens on 127.0.0.1, and for each line of
its standard input ("xml <document>", "raw <hex bytes>", "close", "wait <seconds>") sends a
length-prefixed document, raw bytes, or closes the connection. Prints "port N" when
listening, "connected" when the generator connects and "sent <ms since start>" after each
send, flushing every line, so a test can follow it."""
import socket
import struct
import sys
import time


def main():
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", int(sys.argv[1]) if len(sys.argv) > 1 else 0))
    server.listen(1)
    print("port", server.getsockname()[1], flush=True)
    conn = None
    for line in sys.stdin:
        line = line.rstrip("\n")
        verb, _, rest = line.partition(" ")
        if conn is None and verb in ("xml", "raw", "close"):
            conn, _ = server.accept()
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            print("connected", flush=True)
        if verb == "xml":
            data = rest.encode("utf-8")
            conn.sendall(struct.pack(">I", len(data)) + data)
        elif verb == "raw":
            conn.sendall(bytes.fromhex(rest))
        elif verb == "close":
            conn.close()
            conn = None
        elif verb == "wait":
            time.sleep(float(rest))
        elif verb == "quit":
            break
        print("sent", time.monotonic(), flush=True)
    if conn:
        conn.close()


if __name__ == "__main__":
    main()
