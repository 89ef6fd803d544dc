#!/usr/bin/env python3
"""cloudpeer - a stand-in for the maker's cloud installer service, for the tests.

HTTPS on a loopback address only, with the certificate and key the test made with its own test CA.
The installer endpoint takes multipart/form-data POSTs; the part "operation" picks the handler
(OPERATIONS below: add an entry to serve a further operation). Any GET answers the internet test
(and, later, the product list).

How each request is answered comes from a JSON behaviour file, read again for every request so a
test can change it between calls:

  {"login":         {"status": 200, "body": "ok"},
   "delete_device": {"default": {"body": "ok"},
                     "by_code": {"UC0000000000000A": {"body": "ko\\nERROR WRONG ID DEVICE", "status": 404}}},
   "get":           {"body": "<html>online</html>"}}

Each answer may hold "status" (default 200), "body" (default "ok"), "delay_ms" (answer late) and
"silent": true (never answer; the connection is held until the client gives up). Every request is
appended to the log file as one JSON line: time, method, path, operation and the form parts.

Usage: cloudpeer.py --address 127.x.y.z [--port 0] --cert CERT --key KEY --behaviour FILE --log FILE
Prints "READY port=N" once listening.
"""

import argparse
import email.parser
import email.policy
import http.server
import ipaddress
import json
import socketserver
import ssl
import sys
import threading
import time

INSTALLER_ENDPOINT = "/sites/all/modules/norva/lib/service_installer.php"


def read_behaviour(path):
    try:
        with open(path, "r", encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def parse_form(content_type, body):
    """The parts of a multipart/form-data body as an ordered list of (name, filename, type, bytes)."""
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    parts = []
    if not message.is_multipart():
        return parts
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        filename = part.get_param("filename", header="content-disposition")
        parts.append((name, filename, part.get("content-type"), part.get_payload(decode=True) or b""))
    return parts


def answer_of(section, parts_by_name):
    """The configured answer of one operation: by unique code when the section names one."""
    if not isinstance(section, dict):
        return {}
    by_code = section.get("by_code")
    code = parts_by_name.get("unique_code")
    if isinstance(by_code, dict) and code is not None and code in by_code:
        return by_code[code]
    if "default" in section:
        return section["default"]
    return section


# Operation name -> name of its section in the behaviour file. A later operation needs no more
# than a line here (and, where its answer depends on a part, a branch in answer_of).
OPERATIONS = {
    "login": "login",
    "delete_device": "delete_device",
    "get_site_info": "get_site_info",
    "upload": "upload",
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # quiet: the JSON log says what happened
        pass

    def record(self, entry):
        entry["time"] = time.time()
        with self.server.log_lock:
            with open(self.server.log_path, "a", encoding="utf-8") as f:
                f.write(json.dumps(entry) + "\n")

    def respond(self, answer):
        if answer.get("silent"):
            # Held open until the client gives up (or the peer stops).
            self.server.stopping.wait(600)
            self.close_connection = True
            return
        delay = answer.get("delay_ms", 0)
        if delay:
            if self.server.stopping.wait(delay / 1000.0):
                return
        body = answer.get("body", "ok").encode("utf-8")
        self.send_response(int(answer.get("status", 200)))
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.record({"method": "GET", "path": self.path})
        self.respond(read_behaviour(self.server.behaviour_path).get("get", {"body": "online"}))

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length > 0 else b""
        parts = parse_form(self.headers.get("Content-Type", ""), body)
        by_name = {}
        for name, _filename, _type, data in parts:
            if name is not None and name not in by_name:
                by_name[name] = data.decode("latin-1")
        operation = by_name.get("operation")
        self.record({"method": "POST", "path": self.path, "operation": operation,
                     "parts": [{"name": n, "filename": fn, "type": t, "body": d.decode("latin-1")}
                               for n, fn, t, d in parts]})
        behaviour = read_behaviour(self.server.behaviour_path)
        if self.path != INSTALLER_ENDPOINT or operation not in OPERATIONS:
            self.respond({"status": 404, "body": "unknown"})
            return
        self.respond(answer_of(behaviour.get(OPERATIONS[operation], {}), by_name))


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser(description="cloud installer service stand-in (loopback only)")
    parser.add_argument("--address", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--behaviour", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    if not ipaddress.ip_address(args.address).is_loopback:
        print("ERROR the cloud peer listens on loopback addresses only", flush=True)
        return 2
    server = Server((args.address, args.port), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    # The handshake happens in the request's own thread, so one stalled client blocks no other.
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    server.behaviour_path = args.behaviour
    server.log_path = args.log
    server.log_lock = threading.Lock()
    server.stopping = threading.Event()
    print("READY port=%d" % server.server_address[1], flush=True)
    try:
        server.serve_forever(poll_interval=0.1)
    finally:
        server.stopping.set()
    return 0


if __name__ == "__main__":
    sys.exit(main())
