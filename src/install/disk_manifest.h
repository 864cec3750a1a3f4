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

} // namespace oriel
