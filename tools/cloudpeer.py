#!/usr/bin/env python3
"""cloudpeer - a stand-in for the maker's cloud installer service, for the tests.

HTTPS on a loopback address only, with the certificate and key the test made with its own test CA.
The installer endpoint takes multipart/form-data POSTs; the part "operation" picks the handler
(OPERATIONS below). A POST to TEST_UPLOAD (the test server's report upload) is answered by the
section "test_upload". A GET of PRODUCT_LIST answers the product list (section "products"), any other
GET the internet test (section "get").

How each request is answered comes from a JSON behaviour file, read again for every request so a
test can change it between calls:

  {"login":         {"status": 200, "body": "ok"},
   "delete_device": {"default": {"body": "ok"},
                     "by_code": {"UC0000000000000A": {"body": "ko\\nERROR WRONG ID DEVICE", "status": 404}}},
   "get":           {"body": "<html>online</html>"}}

Each answer may hold "status" (default 200), "body" (default "ok"), "delay_ms" (answer late),
"silent": true (never answer; the connection is held until the client gives up), "drop": true (the
request is read and logged, then the connection is closed without a byte of answer), "dtd": true
(the body gets a document type declaration in front) and "truncate": N (only the first N bytes of
the body are sent). Every request is appended to the log file as one JSON line: time, method, path,
operation and the form parts (name, file name, type, body).

Answers made by the service itself, used when the section gives no "body":
  get_site_info: {"sites": {"42": {"Name": ..., "Description": ..., "Country": ..., "City": ...,
                  "ZipCode": ..., "Street": ...}}, "account": {"username": "u", "password": "p"}}
      a site document for a known site, "ko\nERROR WRONG ID INSTALLATION" for another site,
      "ko\nERROR WRONG USERNAME OR PASSWORD" when "account" is given and does not match.
  upload: {"site_id": "7001", "set": {"0": {"ModelId": "20"}}}
      the uploaded "Report.xml" with every "**GIVE_ME_PARAMETER_VALUE**" filled with a value made
      from the element's name, the device's index and ID and the site ID (fill_value); "set"
      replaces, per device index, the text of the named elements afterwards (wrong answers).

Usage: cloudpeer.py --address 127.x.y.z [--port 0] --cert CERT --key KEY --behaviour FILE --log FILE
Prints "READY port=N" once listening.
"""

import argparse
import email.parser
import email.policy
import http.server
import ipaddress
import json
import re
import socketserver
import ssl
import sys
import threading
import time

INSTALLER_ENDPOINT = "/sites/all/modules/norva/lib/service_installer.php"
TEST_UPLOAD = "/service.php"
PRODUCT_LIST = "/wizard-installer-products"
PLACEHOLDER = "**GIVE_ME_PARAMETER_VALUE**"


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


def xml_text(value):
    return value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def site_document(site_id, site):
    fields = [("Id", site_id)] + [(n, site.get(n, "")) for n in
                                  ("Name", "Description", "Country", "City", "ZipCode", "Street")]
    inner = "".join("<%s>%s</%s>" % (n, xml_text(v), n) for n, v in fields)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<SiteReport><GeneralInfo><Site>%s</Site>'
            '</GeneralInfo></SiteReport>\n' % inner)


def site_info_answer(section, parts_by_name):
    account = section.get("account")
    if isinstance(account, dict) and (parts_by_name.get("username") != account.get("username") or
                                      parts_by_name.get("password") != account.get("password")):
        return {"body": "ko\nERROR WRONG USERNAME OR PASSWORD"}
    site_id = parts_by_name.get("id_installation", "")
    sites = section.get("sites", {})
    if site_id not in sites:
        return {"body": "ko\nERROR WRONG ID INSTALLATION"}
    answer = dict(section)
    answer["body"] = site_document(site_id, sites[site_id])
    return answer


def fill_value(name, index, device_id, site_id):
    """A deterministic, valid value for one placeholder of device `index` (-1: the site)."""
    n = index + 1
    table = {
        "Id": site_id,
        "UniqueCode": "UC%06d%08d" % (int(site_id) % 1000000, device_id),  # 16 characters
        "BindingCode": "BC%06d%08dKKKKKKKKKKKKKKKK" % (int(site_id) % 1000000, device_id),  # 32
        "BrokerIp": "127.0.%d.1" % n,
        "BrokerListenPort": str(8883 + n),
        "Topic": "site%s/device%d" % (site_id, device_id),
        "UserId": "%s%04d" % (site_id, device_id),
        "UserPassword": "sp%dx%d" % (device_id, n),
        "AuthorizationName": "auth%d" % device_id,
        "Domain": "sip%d.cloud.test" % n,
        "ServerIpAddress": "127.0.%d.2" % n,
        "ServerListenPort": str(5160 + n),
        "LocalSipPort": str(5070 + 10 * n),
        "LocalRtpAudioPort": str(5072 + 10 * n),
        "LocalRtpVideoPort": str(5074 + 10 * n),
    }
    if name in table:
        return table[name]
    if name.endswith("Port"):
        return str(6000 + n)
    if name.endswith("Ip") or name.endswith("IpAddress"):
        return "127.0.%d.9" % n
    return "%s-%d" % (name, device_id)


def filled_report(report, section):
    """The service's answer to an upload: the report with its placeholders filled."""
    site_id = str(section.get("site_id", "7001"))
    devices = [m.start() for m in re.finditer(r"<Device>", report)]

    def device_of(position):
        index = -1
        for i, start in enumerate(devices):
            if start < position:
                index = i
        return index

    def device_id(index):
        if index < 0:
            return 0
        end = devices[index + 1] if index + 1 < len(devices) else len(report)
        m = re.search(r"<BaseSettings>.*?<Id>(\d+)</Id>", report[devices[index]:end], re.S)
        return int(m.group(1)) if m else 0

    def fill(m):
        index = device_of(m.start())
        value = fill_value(m.group(1), index, device_id(index), site_id)
        return "<%s>%s</%s>" % (m.group(1), xml_text(value), m.group(1))

    answer = re.sub(r"<(\w+)>" + re.escape(PLACEHOLDER) + r"</\1>", fill, report)
    for index_text, values in section.get("set", {}).items():
        index = int(index_text)
        if index >= len(devices):
            continue
        starts = [m.start() for m in re.finditer(r"<Device>", answer)]
        begin = starts[index]
        end = starts[index + 1] if index + 1 < len(starts) else len(answer)
        device = answer[begin:end]
        for name, value in values.items():
            device = re.sub(r"<%s>[^<]*</%s>" % (name, name),
                            lambda _m, n=name, v=value: "<%s>%s</%s>" % (n, xml_text(v), n), device, count=1)
        answer = answer[:begin] + device + answer[end:]
    return answer


def upload_answer(section, parts):
    if "body" in section or "silent" in section or "drop" in section:
        return section
    report = b""
    for name, filename, _type, data in parts:
        if name == "fileToUpload" and filename == "Report.xml":
            report = data
    answer = dict(section)
    answer["body"] = filled_report(report.decode("utf-8", "replace"), section)
    return answer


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
        if answer.get("drop"):
            # Closed at once, nothing written: the client must not send the request again.
            self.close_connection = True
            self.connection.close()
            return
        delay = answer.get("delay_ms", 0)
        if delay:
            if self.server.stopping.wait(delay / 1000.0):
                return
        body = answer.get("body", "ok").encode("utf-8")
        if answer.get("dtd"):
            body = b'<!DOCTYPE SiteReport [<!ENTITY x "x">]>\n' + body
        if "truncate" in answer:
            body = body[:int(answer["truncate"])]
        self.send_response(int(answer.get("status", 200)))
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        behaviour = read_behaviour(self.server.behaviour_path)
        if self.path == PRODUCT_LIST:
            self.record({"method": "GET", "path": self.path, "operation": "products"})
            self.respond(behaviour.get("products", {"status": 404, "body": "no list"}))
            return
        self.record({"method": "GET", "path": self.path})
        self.respond(behaviour.get("get", {"body": "online"}))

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
        if self.path == TEST_UPLOAD:
            self.respond(behaviour.get("test_upload", {"body": "received"}))
            return
        if self.path != INSTALLER_ENDPOINT or operation not in OPERATIONS:
            self.respond({"status": 404, "body": "unknown"})
            return
        section = behaviour.get(OPERATIONS[operation], {})
        if operation == "get_site_info" and isinstance(section, dict) and "sites" in section:
            self.respond(site_info_answer(section, by_name))
        elif operation == "upload" and isinstance(section, dict):
            self.respond(upload_answer(section, parts))
        else:
            self.respond(answer_of(section, by_name))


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
