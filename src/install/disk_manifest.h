// ORIEL.SUM, the distribution disk's manifest: one line per expanded file, its SHA-256 in
// hexadecimal, two blanks and its name, as sha256sum writes it ("HEX  ORIEL.DLL").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oriel {

inline constexpr std::string_view ManifestName = "ORIEL.SUM";

// The digest (lower case) that the manifest gives the named file, its name matched without
// regard to case; nothing when no well-formed line names it.
std::optional<std::string> ManifestDigest(std::string_view manifest, std::string_view name);

// The manifest of a disk directory as the installer finds it.
struct DiskManifest {
    std::string path;                // native
    std::optional<std::string> text; // nothing: there is no manifest, or it cannot be read
    std::string problem;             // why it cannot be read; empty when it is missing or read
};

// Only a missing manifest is no manifest; a directory, a device or a file that cannot be
// read in its place is a manifest that cannot be read.
DiskManifest ReadDiskManifest(const std::string& directory);

} // namespace oriel
