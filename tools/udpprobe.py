#!/usr/bin/env python3
"""Tiny UDP peer for the namespace tests: send one datagram or listen for one.

  udpprobe.py send <address> <port> <text> [--device IFACE]
  udpprobe.py listen <port> <timeout-ms>     prints "GOT <sender> <text>" or "NONE"
"""
import socket
import sys


def send(address, port, text, device=None):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    if device:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_BINDTODEVICE, device.encode())
    s.sendto(text.encode(), (address, int(port)))


def listen(port, timeout_ms):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("0.0.0.0", int(port)))
    s.settimeout(int(timeout_ms) / 1000.0)
    print("READY", flush=True)
    try:
        data, sender = s.recvfrom(4096)
        print("GOT %s %s" % (sender[0], data.decode(errors="replace")), flush=True)
    except socket.timeout:
        print("NONE", flush=True)


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 4 and args[0] == "send":
        device = None
        if "--device" in args:
            device = args[args.index("--device") + 1]
        send(args[1], args[2], args[3], device)
    elif len(args) == 3 and args[0] == "listen":
        listen(args[1], args[2])
    else:
        print(__doc__)
        sys.exit(2)
