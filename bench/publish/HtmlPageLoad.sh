#!/bin/sh
# Times headless Chromium loading and drawing a chart page that html_page_bench wrote.
#   HtmlPageLoad.sh FOLDER PAGE
set -eu
folder=$1
page=$2
port=$(python3 -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])")
python3 -m http.server --bind 127.0.0.1 --directory "$folder" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server"' EXIT
sleep 1
start=$(date +%s.%N)
chromium --headless --no-sandbox --disable-gpu --screenshot="$folder/page.png" --window-size=1920,1080 \
  "http://127.0.0.1:$port/$page" >/dev/null 2>&1
end=$(date +%s.%N)
echo "Chromium loaded and drew $page in $(echo "$end - $start" | bc) s"
