#!/usr/bin/env python3
"""Query round trips of PyVISA (pyvisa-py backend) against an instrument on
a local TCP port: the comparison the link benchmark prints beside its own.

    pyvisa_query_rate.py PORT SECONDS [QUERY]

Prints one line: "<queries> <seconds> <p50 microseconds> <p99 microseconds>
<CPU seconds of this process over the queries>", or "error <text>"
with exit status 2 when PyVISA or its backend is missing or the instrument
does not answer.
"""
import sys
import time


def main():
    port = int(sys.argv[1])
    seconds = float(sys.argv[2])
    query = sys.argv[3] if len(sys.argv) > 3 else "*IDN?"
    try:
        import pyvisa
        manager = pyvisa.ResourceManager("@py")
        inst = manager.open_resource(
            "TCPIP::127.0.0.1::%d::SOCKET" % port,
            read_termination="\n", write_termination="\r\n", timeout=5000)
        inst.query(query)  # the first answer pays for the connection
    except Exception as error:  # noqa: BLE001 - any failure means no figure
        print("error %s" % error)
        return 2
    latencies = []
    clock = time.perf_counter
    cpu_before = time.process_time()
    start = clock()
    end = start + seconds
    while True:
        before = clock()
        if before >= end:
            break
        inst.query(query)
        latencies.append(clock() - before)
    elapsed = clock() - start
    cpu = time.process_time() - cpu_before
    inst.close()
    latencies.sort()

    def percentile(p):
        if not latencies:
            return 0.0
        at = min(len(latencies) - 1, int(p * (len(latencies) - 1) + 0.5))
        return latencies[at] * 1e6

    print("%d %.6f %.1f %.1f %.6f"
          % (len(latencies), elapsed, percentile(0.50), percentile(0.99), cpu))
    return 0


if __name__ == "__main__":
    sys.exit(main())
