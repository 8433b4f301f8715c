#!/usr/bin/python3
"""A TCP proxy on loopback that makes the database look far away: every round trip (the
client speaking again after the server answered) waits DELAY_MS before it is passed on, and
is counted. The count is written to COUNT_FILE when the proxy is stopped with SIGTERM.

    delay_proxy.py LISTEN_PORT TARGET_PORT DELAY_MS COUNT_FILE
"""
import asyncio
import signal
import sys

listen_port, target_port = int(sys.argv[1]), int(sys.argv[2])
delay = float(sys.argv[3]) / 1000.0
count_file = sys.argv[4]
round_trips = 0


async def pipe(reader, writer, on_chunk):
    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            await on_chunk()
            writer.write(data)
            await writer.drain()
    except (ConnectionError, asyncio.CancelledError):
        pass
    finally:
        writer.close()


async def serve(client_reader, client_writer):
    server_reader, server_writer = await asyncio.open_connection("127.0.0.1", target_port)
    # A new round trip starts when the client speaks after the server has spoken.
    state = {"server_spoke": True}

    async def from_client():
        global round_trips
        if state["server_spoke"]:
            state["server_spoke"] = False
            round_trips += 1
            if delay > 0:
                await asyncio.sleep(delay)

    async def from_server():
        state["server_spoke"] = True

    await asyncio.gather(pipe(client_reader, server_writer, from_client),
                         pipe(server_reader, client_writer, from_server))


async def main():
    server = await asyncio.start_server(serve, "127.0.0.1", listen_port)
    stop = asyncio.get_running_loop().create_future()
    asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, stop.set_result, None)
    async with server:
        await stop
    with open(count_file, "w") as out:
        out.write("%d\n" % round_trips)


asyncio.run(main())
