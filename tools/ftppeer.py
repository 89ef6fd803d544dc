#!/usr/bin/python3
"""FTP peer of a simulated 8116/8117: serves one device's file folder, as the device does.

  ftppeer.py --address 127.0.0.9 --port 1002 --root <folder> [--read-only] [--deny-login]
             [--truncate-downloads] [--refuse-size] [--cut-uploads] [--empty-list <file>]
             [--prepared <folder>]

With --prepared, a file is served only once the device has prepared it for a download: the
simulated device leaves an empty marker of the file's name in that folder, and each download
takes its marker away (one download per preparation). Anything else is refused with 550.

The devices take an empty user name and password; Qt's FTP client sends "USER " and "PASS " with
empty arguments (or "anonymous" when it has no user at all), then HELP, SIZE/MDTM, PASV and the
transfer. Both logins are accepted. Prints "READY <address> <port>" once listening; ends on
SIGTERM, SIGINT or when its parent process dies. Only file names are logged, never contents.
Runs under Debian's /usr/bin/python3 (python3-pyftpdlib).
"""
import argparse
import ctypes
import logging
import os
import signal
import sys

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, proto_cmds
from pyftpdlib.servers import FTPServer

# pyftpdlib refuses PASS without a preceding non-empty USER; the devices' login is empty.
EMPTY_USER = "\x00empty"


class DeviceAuthorizer(DummyAuthorizer):
    """Accepts the empty login and the anonymous one; nothing else."""

    def __init__(self, root, read_only, deny):
        super().__init__()
        self.root = root
        self.perm = "elr" if read_only else "elradfmwMT"
        self.deny = deny

    def validate_authentication(self, username, password, handler):
        if self.deny:
            raise AuthenticationFailed("Login refused.")
        if username == EMPTY_USER and password == "":
            return
        if username == "anonymous":
            return
        raise AuthenticationFailed("Authentication failed.")

    def get_home_dir(self, username):
        return self.root

    def has_user(self, username):
        return username in (EMPTY_USER, "anonymous")

    def has_perm(self, username, perm, path=None):
        if perm not in self.perm:
            return False
        if path is None:
            return True
        real = os.path.realpath(path)
        return real == self.root or real.startswith(self.root + os.sep)

    def get_perms(self, username):
        return self.perm

    def get_msg_login(self, username):
        return "Device ready."

    def get_msg_quit(self, username):
        return "Bye."

    def impersonate_user(self, username, password):
        pass

    def terminate_impersonation(self, username):
        pass


class HalfFile:
    """A file that ends half-way (or at once): the transfer completes normally with too few bytes."""

    def __init__(self, f, keep=None):
        self._f = f
        size = os.fstat(f.fileno()).st_size
        self._left = size // 2 if keep is None else min(keep, size)
        self.name = f.name
        self.closed = False

    def read(self, size=-1):
        if self._left <= 0:
            return b""
        if size < 0 or size > self._left:
            size = self._left
        data = self._f.read(size)
        self._left -= len(data)
        return data

    def close(self):
        self.closed = True
        self._f.close()

    def fileno(self):
        return self._f.fileno()


class HalfStore:
    """An upload that keeps only the first half of what arrives; the transfer still ends well."""

    def __init__(self, f):
        self._f = f
        self._parts = []
        self.name = f.name
        self.closed = False

    def write(self, data):
        self._parts.append(bytes(data))
        return len(data)

    def close(self):
        if not self.closed:
            whole = b"".join(self._parts)
            self._f.write(whole[: len(whole) // 2])
            self._f.close()
        self.closed = True

    def fileno(self):
        return self._f.fileno()


def listed_names(path):
    try:
        with open(path, encoding="utf-8") as f:
            return {line.strip() for line in f if line.strip()}
    except OSError:
        return set()


def misbehaving_fs(truncate_downloads, cut_uploads, empty_list=None):
    """Files named in `empty_list` (read at every download) are served with no bytes while SIZE
    still announces their real length."""

    class MisbehavingFS(AbstractedFS):
        def open(self, filename, mode):
            f = super().open(filename, mode)
            if "r" in mode and empty_list and os.path.basename(filename) in listed_names(empty_list):
                return HalfFile(f, 0)
            if truncate_downloads and "r" in mode:
                return HalfFile(f)
            if cut_uploads and ("w" in mode or "a" in mode):
                return HalfStore(f)
            return f

    return MisbehavingFS


class DeviceHandler(FTPHandler):
    proto_cmds = dict(proto_cmds)
    proto_cmds["USER"] = dict(proto_cmds["USER"], arg=None)
    proto_cmds["PASS"] = dict(proto_cmds["PASS"], arg=None)

    def ftp_USER(self, line):
        super().ftp_USER(line)
        if not self.username:
            self.username = EMPTY_USER

    refuse_size = False

    def ftp_HELP(self, line):
        # A server without SIZE (and MDTM) does not list them, so a client learns no length.
        if self.refuse_size and not line:
            names = sorted(c for c in self.proto_cmds if c not in ("SIZE", "MDTM"))
            self.push("214-The following commands are recognized:\r\n %s\r\n" % " ".join(names))
            self.respond("214 Help command successful.")
            return None
        return super().ftp_HELP(line)

    def ftp_SIZE(self, path):
        if self.refuse_size:
            self.respond("502 Command not implemented.")
            return None
        return super().ftp_SIZE(path)

    prepared_dir = None

    def ftp_RETR(self, file):
        if self.prepared_dir is not None:
            marker = os.path.join(self.prepared_dir, os.path.basename(file))
            try:
                os.remove(marker)
            except OSError:
                logging.info("refused %s: not prepared", os.path.basename(file))
                self.respond("550 File not prepared for download.")
                return None
        return super().ftp_RETR(file)

    def on_file_received(self, file):
        logging.info("stored %s", os.path.basename(file))

    def on_file_sent(self, file):
        logging.info("sent %s", os.path.basename(file))


def die_with_parent():
    try:
        libc = ctypes.CDLL("libc.so.6", use_errno=True)
        libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except OSError:
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--address", required=True)
    parser.add_argument("--port", type=int, default=1002)
    parser.add_argument("--root", required=True)
    parser.add_argument("--read-only", action="store_true", help="refuse every store (error reply)")
    parser.add_argument("--deny-login", action="store_true", help="refuse every login (error reply)")
    parser.add_argument("--truncate-downloads", action="store_true",
                        help="serve only the first half of every file, then end the transfer normally")
    parser.add_argument("--refuse-size", action="store_true",
                        help="offer no SIZE (nor MDTM), so the client learns no length before a download")
    parser.add_argument("--cut-uploads", action="store_true",
                        help="keep only the first half of every upload, then end the transfer normally")
    parser.add_argument("--empty-list", help="file naming (one a line) the files served with no bytes")
    parser.add_argument("--prepared", help="folder of the markers of the files prepared for a download")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    die_with_parent()
    logging.basicConfig(level=logging.INFO if args.verbose else logging.WARNING, stream=sys.stderr,
                        format="ftppeer %(message)s")
    root = os.path.realpath(args.root)
    if not os.path.isdir(root):
        print("ERROR no folder %s" % root, flush=True)
        return 1

    handler = DeviceHandler
    handler.authorizer = DeviceAuthorizer(root, args.read_only, args.deny_login)
    handler.banner = "Norva device FTP ready."
    handler.passive_ports = None
    handler.use_sendfile = False
    handler.refuse_size = args.refuse_size
    handler.prepared_dir = os.path.realpath(args.prepared) if args.prepared else None
    if args.truncate_downloads or args.cut_uploads or args.empty_list:
        handler.abstracted_fs = misbehaving_fs(args.truncate_downloads, args.cut_uploads, args.empty_list)
    try:
        server = FTPServer((args.address, args.port), handler)
    except OSError as err:
        print("ERROR cannot listen on %s:%d: %s" % (args.address, args.port, err), flush=True)
        return 1
    server.max_cons = 16

    def stop(_signum, _frame):
        server.close_all()
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print("READY %s %d" % (args.address, server.address[1]), flush=True)
    server.serve_forever(timeout=0.5, handle_exit=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
