# Sourced by scripts/test: starts the X server and the print server that the tests use,
# and stops them again on exit. Only what this script started is stopped.
started_pids=()
stop_services() {
  for p in "${started_pids[@]}"; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  if [ -n "${cups_root:-}" ]; then rm -rf "$cups_root"; fi
  if [ -n "${xvfb_dir:-}" ]; then rm -rf "$xvfb_dir"; fi
}
trap stop_services EXIT

# The tests run on an X server of their own, never on the user's screen, whatever $DISPLAY says:
# they move the pointer and type. RANDOSAC_TEST_DISPLAY=:N runs them on that display instead.
start_xvfb() {
  if [ -n "${RANDOSAC_TEST_DISPLAY:-}" ]; then
    export DISPLAY=$RANDOSAC_TEST_DISPLAY
    xdpyinfo >/dev/null 2>&1 || { echo "services: no X server at RANDOSAC_TEST_DISPLAY=$DISPLAY" >&2; return 1; }
    echo "services: tests on the display $DISPLAY (RANDOSAC_TEST_DISPLAY)"
    return
  fi
  if [ -n "${xvfb_dir:-}" ]; then return; fi  # already started
  # The server picks a free display number itself and writes it once it listens.
  xvfb_dir=$(mktemp -d /tmp/randosac-xvfb.XXXXXX)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xvfb_dir/display" >"$xvfb_dir/log" 2>&1 &
  started_pids+=($!)
  for _ in $(seq 200); do [ -s "$xvfb_dir/display" ] && break; sleep 0.05; done
  local n
  n=$(head -n 1 "$xvfb_dir/display")
  if [ -z "$n" ]; then echo "services: Xvfb did not start:" >&2; cat "$xvfb_dir/log" >&2; return 1; fi
  export DISPLAY=:$n
  for _ in $(seq 100); do
    if xdpyinfo >/dev/null 2>&1; then echo "services: tests on a private Xvfb at $DISPLAY"; return; fi
    sleep 0.05
  done
  echo "services: Xvfb at $DISPLAY does not answer" >&2; return 1
}

# A private cupsd for the tests, with a PDF queue named PDF writing into $RANDOSAC_PDF_DIR. Everything it
# uses (configuration, spool, cache, logs, socket) lives in a temporary folder removed on exit: the
# system's print server, its queues, its default printer and /etc/cups are left alone. CUPS_SERVER points
# the tests (and lpstat/lpadmin here) at it.
start_cups() {
  cups_root=$(mktemp -d /tmp/randosac-cups.XXXXXX)
  chmod 755 "$cups_root"
  local r=$cups_root d
  mkdir -p "$r/etc/ppd" "$r/spool" "$r/cache" "$r/state" "$r/tmp" "$r/log" "$r/ssl" "$r/bin/backend" "$r/pdf"
  chmod 1777 "$r/pdf" "$r/tmp"
  # The system's filters and helpers, with a backend of our own instead of the system's ones.
  for d in /usr/lib/cups/*; do
    [ "$(basename "$d")" = backend ] || ln -s "$d" "$r/bin/$(basename "$d")"
  done
  cat >"$r/bin/backend/randosac-pdf" <<'BACKEND'
#!/bin/sh
# Writes each job as a PDF into the folder of its device URI (randosac-pdf:/folder).
[ $# -eq 0 ] && { echo 'file randosac-pdf "Randosac PDF" "PDF files for the tests"'; exit 0; }
out=${DEVICE_URI#randosac-pdf:}
umask 022
gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="$out/job-$1.pdf.part" "${6:--}" || exit 1
mv "$out/job-$1.pdf.part" "$out/job-$1.pdf"
BACKEND
  chmod 755 "$r/bin/backend/randosac-pdf"
  cat >"$r/cups-files.conf" <<CONF
ServerRoot $r/etc
RequestRoot $r/spool
CacheDir $r/cache
StateDir $r/state
TempDir $r/tmp
ServerBin $r/bin
ServerKeychain $r/ssl
AccessLog $r/log/access_log
ErrorLog $r/log/error_log
PageLog $r/log/page_log
Printcap $r/printcap
FileDevice No
CONF
  cat >"$r/cupsd.conf" <<CONF
Listen $r/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  /usr/sbin/cupsd -f -c "$r/cupsd.conf" -s "$r/cups-files.conf" >"$r/log/cupsd.out" 2>&1 &
  started_pids+=($!)
  export CUPS_SERVER=$r/cups.sock
  for _ in $(seq 200); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.05; done
  lpstat -r 2>/dev/null | grep -q "is running" || { echo "services: cupsd did not start:" >&2; cat "$r/log/cupsd.out" "$r/log/error_log" >&2 2>/dev/null; return 1; }
  export RANDOSAC_PDF_DIR=$r/pdf
  lpadmin -h "$CUPS_SERVER" -p PDF -E -v "randosac-pdf:$RANDOSAC_PDF_DIR" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo
  lpadmin -h "$CUPS_SERVER" -d PDF  # the private server's default only
}

# The system's default printer and /etc/cups, to show that a test run leaves them as they were.
system_print_state() {
  env -u CUPS_SERVER lpstat -d 2>&1 || true
  if [ -d /etc/cups ]; then find /etc/cups -type f -exec md5sum {} + 2>/dev/null | sort; fi
}
