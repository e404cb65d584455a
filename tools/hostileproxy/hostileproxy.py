#!/usr/bin/python3
"""A hostile instrument: a TCP proxy in front of the simulated instrument.

It listens on a port, forwards every connection to the simulated instrument
(tools/simulator) and rewrites the instrument's replies according to a mode:

  none      forwards everything unchanged (a baseline through the same path).
  counts    the replies to the trace point-count query (":TRACe<n>:POINts?")
            become "x", "nan" and an empty line, in turn.
  hash      before every "#9" trace block it puts, in turn, a stray "#",
            a "#9" header with a ten-digit length field ("#99999999999"),
            two stray "##", and "#91234567890".
  longline  the next point-count reply becomes one 10 MB line without a
            line end; after it the connection carries only bytes without a
            line end (--trickle bytes per second), never a reply again.
  silence   forwards nothing from the instrument for --duration seconds
            (60), then forwards again. Commands still reach the instrument;
            the replies it gives meanwhile are dropped, whole lines only.

The fault starts --after seconds (10) after the first client connected, so
the program can connect and read the instrument's settings first. It then
holds for every connection, a reconnection included; `silence` ends at the
same moment for all of them.

Replies are told apart by line: the simulated instrument answers every
command line that holds a query with one line, its answers joined by ";"
(see tools/simulator/README.md). A reply line that has not ended within
0.2 s goes out as it is, so replies without a line end are not held.

Run it with Debian's Python (standard library only), e.g.

    build/bin/specan-sim --port 5026 &
    /usr/bin/python3 tools/hostileproxy/hostileproxy.py counts \\
        --listen 5025 --target 5026

and connect the application to 127.0.0.1:5025. The proxy writes what it
does to stderr; --stats N prints its counters every N seconds.
"""

import argparse
import collections
import itertools
import re
import select
import socket
import sys
import threading
import time

# The point-count query of a trace as the application sends it, e.g.
# ":TRACe1:POINts?"; not ":SENSe:SWEep:POINts?".
POINT_COUNT_QUERY = re.compile(rb"^\s*:?TRAC(?:E)?\d*:POIN(?:TS)?\?\s*$", re.I)
BLOCK_START = b"#9"
COUNT_REPLIES = (b"x", b"nan", b"")
HASH_PREFIXES = (b"#", b"#9" + b"9" * 10, b"##", b"#91234567890")
LONG_LINE_BYTES = 10 * 1024 * 1024
LINE_WAIT_S = 0.2
READ_SIZE = 65536


def log(text):
    sys.stderr.write("%s hostileproxy: %s\n" % (time.strftime("%H:%M:%S"), text))
    sys.stderr.flush()


class Fault:
    """The mode and the moment it starts, shared by every connection."""

    def __init__(self, mode, after, duration, trickle):
        self.mode = mode
        self.after = after
        self.duration = duration
        self.trickle = trickle
        self.lock = threading.Lock()
        self.start = None
        self.counts = itertools.cycle(COUNT_REPLIES)
        self.prefixes = itertools.cycle(HASH_PREFIXES)
        self.stats = collections.Counter()

    def first_client(self):
        with self.lock:
            if self.start is None and self.mode != "none":
                self.start = time.monotonic() + self.after
                log("mode %s starts in %g s" % (self.mode, self.after))

    def active(self):
        if self.start is None:
            return False
        now = time.monotonic()
        if now < self.start:
            return False
        if self.mode == "silence":
            return now < self.start + self.duration
        return True

    def count(self, what, amount=1):
        with self.lock:
            self.stats[what] += amount

    def next_count_reply(self):
        with self.lock:
            return next(self.counts)

    def next_prefix(self):
        with self.lock:
            return next(self.prefixes)


def split_commands(line):
    """The commands of one command line; ';' inside a quoted text stays."""
    parts, current, quote = [], bytearray(), None
    for byte in line:
        char = bytes((byte,))
        if quote:
            if char == quote:
                quote = None
        elif char in (b'"', b"'"):
            quote = char
        elif char == b";":
            parts.append(bytes(current))
            current = bytearray()
            continue
        current += char
    parts.append(bytes(current))
    return parts


def is_query(command):
    # A query keyword ends in "?" before its parameters, if any.
    return b"?" in command.split(None, 1)[0] if command.strip() else False


class Connection:
    """One client and its own connection to the instrument."""

    def __init__(self, client, target, fault):
        self.client = client
        self.fault = fault
        self.server = socket.create_connection(target)
        self.server.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        # The queries of each command line that expects a reply line, oldest first.
        self.pending = collections.deque()
        self.pending_lock = threading.Lock()
        self.closed = threading.Event()
        self.flooding = False

    def run(self):
        up = threading.Thread(target=self.pump_up, daemon=True)
        up.start()
        try:
            self.pump_down()
        finally:
            self.close()
            up.join()

    def close(self):
        if self.closed.is_set():
            return
        self.closed.set()
        for sock in (self.client, self.server):
            try:
                sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            sock.close()

    # Client to instrument: forwarded as it comes; the query lines are noted.
    def pump_up(self):
        partial = b""
        try:
            while not self.closed.is_set():
                data = self.client.recv(READ_SIZE)
                if not data:
                    break
                partial += data
                *lines, partial = partial.split(b"\n")
                for line in lines:
                    queries = [c for c in split_commands(line.rstrip(b"\r")) if is_query(c)]
                    if queries:
                        with self.pending_lock:
                            self.pending.append(queries)
                # Noted before it goes: the reply may come back at once.
                self.server.sendall(data)
        except OSError:
            pass
        finally:
            self.close()

    def take_pending(self):
        with self.pending_lock:
            return self.pending.popleft() if self.pending else []

    # Instrument to client: whole reply lines, each rewritten as the mode says.
    def pump_down(self):
        buffer = b""
        # What became of the start of the current line when it waited too
        # long: None (nothing yet), "sent" or "dropped"; its rest goes the same way.
        tail = None
        last_data = time.monotonic()
        next_trickle = 0.0
        while not self.closed.is_set():
            timeout = LINE_WAIT_S
            if self.flooding:
                timeout = max(0.0, min(timeout, next_trickle - time.monotonic()))
            try:
                ready, _, _ = select.select([self.server], [], [], timeout)
                if ready:
                    data = self.server.recv(READ_SIZE)
                    if not data:
                        break
                    buffer += data
                    last_data = time.monotonic()
                if self.flooding:
                    buffer = self.drop(buffer)
                    now = time.monotonic()
                    if now >= next_trickle:
                        chunk = max(1, self.fault.trickle // 10)
                        self.client.sendall(filler(chunk))
                        self.fault.count("trickle bytes", chunk)
                        next_trickle = now + 0.1
                    continue
                while b"\n" in buffer:
                    line, buffer = buffer.split(b"\n", 1)
                    if tail:
                        self.take_pending()
                        if tail == "sent":
                            self.send(line + b"\n")
                        else:
                            self.drop(line)
                        tail = None
                    else:
                        self.reply(line + b"\n")
                    if self.flooding:
                        buffer = self.drop(buffer)
                        break
                if buffer and time.monotonic() - last_data >= LINE_WAIT_S:
                    if tail == "dropped" or (self.fault.active()
                                             and self.fault.mode == "silence"):
                        buffer = self.drop(buffer)
                        tail = "dropped"
                    else:
                        self.send(buffer)
                        buffer = b""
                        tail = "sent"
            except OSError:
                break

    def drop(self, data):
        if data:
            self.fault.count("bytes dropped", len(data))
        return b""

    def send(self, data):
        self.client.sendall(data)

    def reply(self, line):
        queries = self.take_pending()
        fault = self.fault
        if not fault.active():
            self.send(line)
            return
        if fault.mode == "silence":
            fault.count("lines dropped")
            return
        if fault.mode == "hash":
            at = line.find(BLOCK_START)
            if at >= 0:
                prefix = fault.next_prefix()
                fault.count("blocks prefixed with %r" % prefix.decode())
                line = line[:at] + prefix + line[at:]
            self.send(line)
            return
        # counts and longline act on the reply to a point-count query.
        answers = line.rstrip(b"\r\n").split(b";")
        index = next((i for i, q in enumerate(queries) if POINT_COUNT_QUERY.match(q)), None)
        if index is None or len(answers) != len(queries):
            self.send(line)
            return
        if fault.mode == "counts":
            answers[index] = fault.next_count_reply()
            fault.count("counts replaced by %r" % answers[index].decode())
            self.send(b";".join(answers) + b"\n")
        elif fault.mode == "longline":
            log("a %d-byte line without a line end goes out; from now on no line ends"
                % LONG_LINE_BYTES)
            self.flooding = True
            sent = 0
            while sent < LONG_LINE_BYTES:
                chunk = filler(min(READ_SIZE, LONG_LINE_BYTES - sent))
                self.send(chunk)
                sent += len(chunk)
            fault.count("long line bytes", sent)


def filler(size):
    pattern = b"1234567890"
    return (pattern * (size // len(pattern) + 1))[:size]


def serve(args):
    fault = Fault(args.mode, args.after, args.duration, args.trickle)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((args.address, args.listen))
    listener.listen(4)
    log("listening on %s:%d, forwarding to %s:%d, mode %s"
        % (args.address, listener.getsockname()[1], args.target_host, args.target, args.mode))
    if args.stats > 0:
        def report():
            while True:
                time.sleep(args.stats)
                with fault.lock:
                    items = sorted(fault.stats.items())
                log("active %s; %s" % (fault.active(),
                                       ", ".join("%s %d" % kv for kv in items) or "nothing"))
        threading.Thread(target=report, daemon=True).start()
    while True:
        client, peer = listener.accept()
        fault.first_client()
        try:
            connection = Connection(client, (args.target_host, args.target), fault)
        except OSError as error:
            log("cannot reach the instrument: %s" % error)
            client.close()
            continue
        log("client %s:%d connected" % peer)

        def run(c=connection, p=peer):
            c.run()
            log("client %s:%d gone" % p)
        threading.Thread(target=run, daemon=True).start()


def main():
    parser = argparse.ArgumentParser(
        description="TCP proxy that makes the simulated instrument hostile.")
    parser.add_argument("mode", choices=("none", "counts", "hash", "longline", "silence"))
    parser.add_argument("--listen", type=int, default=5025, help="port to listen on (5025)")
    parser.add_argument("--address", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--target", type=int, required=True,
                        help="port of the simulated instrument")
    parser.add_argument("--target-host", default="127.0.0.1")
    parser.add_argument("--after", type=float, default=10.0,
                        help="seconds from the first client to the fault (10)")
    parser.add_argument("--duration", type=float, default=60.0,
                        help="seconds of silence in mode silence (60)")
    parser.add_argument("--trickle", type=int, default=100000,
                        help="bytes per second after the long line in mode longline")
    parser.add_argument("--stats", type=float, default=0,
                        help="print the counters every so many seconds (0: never)")
    args = parser.parse_args()
    try:
        serve(args)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
