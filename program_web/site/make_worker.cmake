# Writes the service worker with a stamp of the site's files, so that a new
# build replaces the stored copies of the old one.
file(SHA256 ${MODULE_WASM} wasm)
file(SHA256 ${MODULE_JS} js)
file(SHA256 ${SITE_DIR}/index.html html)
file(SHA256 ${SITE_DIR}/style.css css)
string(SHA256 stamp "${wasm}${js}${html}${css}")
string(SUBSTRING ${stamp} 0 16 SITE_STAMP)
configure_file(${WORKER_IN} ${WORKER_OUT} @ONLY)
