#!/usr/bin/env python3
"""A receiver on the network for scripts/bench-share-memory.sh: serves FILE
over and over, at about RATE bytes a second, to the first client of PORT on
loopback (the program, as tcp://127.0.0.1:PORT), until it goes. Says
"listening" on standard output once the program can connect.

    share-feed.py PORT FILE RATE
"""
import socket
import sys
import time

port, data, rate = int(sys.argv[1]), open(sys.argv[2], "rb").read(), float(sys.argv[3])
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", port))
server.listen(1)
print("listening", flush=True)
client, _ = server.accept()
start = time.monotonic()
sent = 0
while True:
    if sent < (time.monotonic() - start) * rate:
        try:
            sent += client.send(data)
        except OSError:
            break
    else:
        time.sleep(0.01)
