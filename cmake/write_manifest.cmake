# Writes the disk's manifest: cmake -DMANIFEST=ORIEL.SUM -DFILES="A;B" -P write_manifest.cmake
# gives one line per file, its SHA-256 and its name as sha256sum writes them ("HEX  NAME").
set(lines "")
foreach(file IN LISTS FILES)
    file(SHA256 ${file} digest)
    get_filename_component(name ${file} NAME)
    string(APPEND lines "${digest}  ${name}\n")
endforeach()
file(WRITE ${MANIFEST} "${lines}")
