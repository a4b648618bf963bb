"""HTTP server for the ImgKit download tests: serves the files of a folder, plus
/missing (404), /slow/<name> (the file in small pieces with pauses) and /stall (never answers).
Prints its port on the first line of its output."""
import http.server
import os
import sys
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path == "/missing":
            self.send_error(404)
        elif self.path == "/stall":
            time.sleep(3600)
        elif self.path.startswith("/slow/"):
            with open(os.path.join(self.directory, self.path[len("/slow/"):]), "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            for i in range(0, len(data), 64):
                self.wfile.write(data[i:i + 64])
                self.wfile.flush()
                time.sleep(0.05)
        else:
            super().do_GET()


def main():
    folder = sys.argv[1]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), lambda *a: Handler(*a, directory=folder))
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()  # ends when the test closes its end of the pipe


main()
