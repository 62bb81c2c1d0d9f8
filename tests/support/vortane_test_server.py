#!/usr/bin/env python3
"""A local stand-in for the servers the game talks to: the event server, the ranking server, the
deep-link tracker and the push server, all on one port. Tests start it on 127.0.0.1, send the
game's requests to it and read back exactly what arrived.

It answers each known path with a default reply of the shape the game reads (405 when the
method is not the one the game uses there), and any other path with 404. Every request but those
to the control endpoints is recorded (method, path, query, headers, raw body), so a request to a
wrong path shows up too.
Control endpoints, which are not recorded:

  GET  /__requests   {"requests": [{"method", "path", "query", "headers": [[name, value], ...],
                                    "body": text (UTF-8, bad bytes replaced), "body_hex"}]}
  POST /__reset      forgets the records and every programmed reply
  POST /__program    {"path": "/event/", then any of:
                      "status": 500, "body": "raw text" or "json": {...}, "content_type": "...",
                      "headers": [[name, value], ...], "delay_ms": 250,
                      "drop": true (close the connection without a reply),
                      "endless": true (after the headers, body bytes until the client hangs up;
                                       with "interval_ms" between chunks of "chunk_bytes",
                                       and "announce_length" as Content-Length, else none)}
                     The path then answers that way, whatever the method, until /__reset.

On start it prints "PORT <n>" on its own line (n is the chosen port when --port is 0). With
--watch-stdin it stops when its standard input closes, so a test that dies takes it along.

Python 3 standard library only.
"""

import argparse
import json
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

OK_REPLY = {"code": 0, "msg": "ok"}

# path -> (method the game uses, default reply)
DEFAULT_ROUTES = {
    # Named events and stage records.
    "/event/": ("POST", OK_REPLY),
    # The configuration download: the wave from which cross promotion opens.
    "/event/game_configure/": ("POST", {"configure": {"CrossPromote": 5}}),
    # The country lookup of the revenue estimate.
    "/event/country/": ("GET", {"ip": "127.0.0.1", "country": "US"}),
    # The ranking list: the player's own entry and the list, every value a string.
    "/rank_server/api/get_rank/": ("POST", {
        "user_rank_data": {"device_id": "test-device", "avatar": "2", "name": "Tester",
                           "score": "1500", "rank": "3"},
        "rank_data": [
            {"device_id": "device-a", "avatar": "1", "name": "Alpha", "score": "9000"},
            {"device_id": "device-b", "avatar": "4", "name": "Bravo", "score": "4200"},
            {"device_id": "test-device", "avatar": "2", "name": "Tester", "score": "1500"},
        ],
    }),
    "/rank_server/api/update_score/": ("POST", OK_REPLY),
    "/rank_server/api/update_user_info/": ("POST", OK_REPLY),
    # The deep-link report (a form POST).
    "/event/adtracker/facebook/deeplink/": ("POST", OK_REPLY),
    # The promotion click.
    "/pushserver/onelink_click": ("POST", OK_REPLY),
}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.requests = []
        self.programs = {}


STATE = State()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "VortaneTestServer/1.0"
    verbose = False

    # Any method, standard or not ("Post" included), comes here, so the record shows exactly
    # what was sent; the route then decides whether the method is acceptable.
    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.handle_any
        raise AttributeError(name)

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if self.verbose:
            sys.stderr.write("test server: " + (format % args) + "\n")

    def read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            body = b""
            while True:
                size_line = self.rfile.readline().strip()
                size = int(size_line.split(b";")[0], 16) if size_line else 0
                if size == 0:
                    # Trailer lines up to the empty one.
                    while self.rfile.readline().strip():
                        pass
                    return body
                body += self.rfile.read(size)
                self.rfile.readline()
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def reply(self, status, body=b"", content_type="application/json", headers=()):
        try:
            self.send_response(status)
            if content_type:
                self.send_header("Content-Type", content_type)
            for name, value in headers:
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command != "HEAD" and body:
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            # The client gave up (a timeout test); nothing left to do.
            self.close_connection = True

    def reply_json(self, status, value):
        self.reply(status, json.dumps(value, ensure_ascii=False).encode("utf-8"))

    def handle_any(self):
        try:
            body = self.read_body()
        except (ValueError, OSError):
            self.reply_json(400, {"error": "unreadable body"})
            return
        parts = urlsplit(self.path)
        path, query = parts.path, parts.query
        if path.startswith("/__"):
            self.control(path, body)
            return
        with STATE.lock:
            STATE.requests.append({
                "method": self.command,
                "path": path,
                "query": query,
                "headers": [[name, value] for name, value in self.headers.items()],
                "body": body.decode("utf-8", errors="replace"),
                "body_hex": body.hex(),
            })
            program = STATE.programs.get(path)

        if program is not None:
            self.programmed(program)
            return
        if path not in DEFAULT_ROUTES:
            self.reply_json(404, {"error": "not found", "path": path})
            return
        method, default = DEFAULT_ROUTES[path]
        if self.command != method:
            self.reply(405, json.dumps({"error": "method not allowed", "allowed": method}).encode(),
                       headers=[("Allow", method)])
            return
        self.reply_json(200, default)

    def programmed(self, program):
        delay_ms = program.get("delay_ms", 0)
        if delay_ms:
            time.sleep(delay_ms / 1000.0)
        if program.get("drop"):
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return
        if program.get("endless"):
            self.endless(program)
            return
        if "json" in program:
            body = json.dumps(program["json"], ensure_ascii=False).encode("utf-8")
            content_type = program.get("content_type", "application/json")
        else:
            body = program.get("body", "").encode("utf-8")
            content_type = program.get("content_type", "text/plain; charset=utf-8")
        self.reply(program.get("status", 200), body, content_type,
                   [tuple(h) for h in program.get("headers", [])])

    def endless(self, program):
        self.close_connection = True
        chunk = b"x" * int(program.get("chunk_bytes", 65536))
        interval = program.get("interval_ms", 0) / 1000.0
        try:
            self.send_response(program.get("status", 200))
            self.send_header("Content-Type", "application/octet-stream")
            if program.get("announce_length") is not None:
                self.send_header("Content-Length", str(program["announce_length"]))
            self.send_header("Connection", "close")
            self.end_headers()
            while True:
                self.wfile.write(chunk)
                self.wfile.flush()
                if interval:
                    time.sleep(interval)
        except (BrokenPipeError, ConnectionResetError, OSError):
            pass

    def control(self, path, body):
        if path == "/__requests" and self.command == "GET":
            with STATE.lock:
                self.reply_json(200, {"requests": list(STATE.requests)})
        elif path == "/__reset" and self.command == "POST":
            with STATE.lock:
                STATE.requests.clear()
                STATE.programs.clear()
            self.reply_json(200, {"ok": True})
        elif path == "/__program" and self.command == "POST":
            try:
                program = json.loads(body.decode("utf-8"))
                target = program["path"]
                if not isinstance(target, str) or not target.startswith("/"):
                    raise ValueError("path must start with /")
            except (ValueError, KeyError, TypeError) as problem:
                self.reply_json(400, {"error": "bad program: %s" % problem})
                return
            with STATE.lock:
                STATE.programs[target] = program
            self.reply_json(200, {"ok": True})
        else:
            self.reply_json(404, {"error": "unknown control endpoint", "path": path})


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that hangs up mid-request is routine in the failure tests.
        if Handler.verbose:
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--watch-stdin", action="store_true", help="stop when standard input closes")
    parser.add_argument("--verbose", action="store_true", help="log every request to standard error")
    args = parser.parse_args()
    Handler.verbose = args.verbose

    server = Server((args.host, args.port), Handler)
    print("PORT %d" % server.server_address[1], flush=True)

    if args.watch_stdin:
        def watch():
            while sys.stdin.buffer.read(4096):
                pass
            server.shutdown()
        threading.Thread(target=watch, daemon=True).start()

    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
