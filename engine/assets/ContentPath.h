#pragma once
// Rules for the names the asset catalog deals in. Addresses are keys, never file
// paths; catalog file paths are relative paths under a content root (or under the
// content server's URL), checked before anything touches the disk or the network.
#include <string>
#include <string_view>

namespace engine::ContentPath {

// A catalog address: non-empty, at most 512 bytes, no control characters (tab and
// line breaks included) and no '[' or ']' (those mark a sub-asset, see SplitAddress).
bool IsValidAddress(std::string_view address);

// A relative path of '/'-separated segments: non-empty, at most 512 bytes, no leading
// '/', no empty, "." or ".." segment, no '\\', ':' or '%', no control characters.
// Such a path stays under the folder (or URL) it is joined to.
bool IsSafeRelativePath(std::string_view path);

// "atlas.png[icon]" -> base "atlas.png", sub "icon". An address without a trailing
// "[...]" is its own base with an empty sub. False for a malformed bracket part
// ("a[", "a[]", "a[b]c", nested brackets).
bool SplitAddress(std::string_view address, std::string& base, std::string& sub);

// The path percent-encoded for a URL: every byte outside [A-Za-z0-9-._~/] becomes %XX.
std::string EncodeUrlPath(std::string_view safeRelativePath);

// An http:// or https:// URL (scheme in any case) with a host and no whitespace or
// control characters. Anything else (file:, ftp:, a bare path) is refused.
bool IsHttpUrl(std::string_view url);

}  // namespace engine::ContentPath
