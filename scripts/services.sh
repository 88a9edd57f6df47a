# Sourced by scripts/test: starts the X server and the print server that the tests use,
# and stops them again on exit. Only what this script started is stopped.
started_pids=()
stop_services() {
  for p in "${started_pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap stop_services EXIT

start_xvfb() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return; fi
  local n=99
  while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
  Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  started_pids+=($!)
  export DISPLAY=:$n
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.05; done
  echo "services: Xvfb did not start" >&2; return 1
}

# A local cupsd with a PDF queue named PDF, writing into $RANDOSAC_PDF_DIR.
start_cups() {
  export RANDOSAC_PDF_DIR=${RANDOSAC_PDF_DIR:-/var/spool/cups-pdf/randosac}
  mkdir -p "$RANDOSAC_PDF_DIR"; chmod 1777 "$RANDOSAC_PDF_DIR"
  local conf=/etc/cups/cups-pdf.conf
  if [ -f "$conf" ] && ! grep -q "^Out $RANDOSAC_PDF_DIR\$" "$conf"; then
    sed -i '/^Out /d' "$conf"; echo "Out $RANDOSAC_PDF_DIR" >> "$conf"
  fi
  if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    /usr/sbin/cupsd -f >/dev/null 2>&1 &
    started_pids+=($!)
    for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.05; done
  fi
  if ! lpstat -p PDF >/dev/null 2>&1; then
    lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
      -o pdftops-renderer-default=pdftocairo
  fi
  lpadmin -d PDF
}
