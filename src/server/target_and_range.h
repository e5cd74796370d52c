// The parts of a request's head that the listener reads for itself, as plain functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/message.h"

namespace littlesums::server {

/// The path of a request's target: %XX decoded, '+' kept as it is, the query left out.
std::string PathOf(std::string_view target);

/// "bytes=5-9", "bytes=5-" or "bytes=-9", the unit in any case. Empty when the header is malformed; several ranges,
/// or a unit other than bytes, get the whole file.
std::optional<std::optional<ByteRange>> ParseRange(std::string_view header);

/// Whether a `Content-Type` value names the media type `type`, given in lower case: types compare whatever their
/// case, and the parameters after it do not count.
bool IsMediaType(std::string_view content_type, std::string_view type);

/// The codings that one `Content-Encoding` field lists, in lower case and in order, leaving out `identity`, which
/// changes nothing. A request's codings are those of all its fields, in order.
std::vector<std::string> CodingsOf(std::string_view content_encoding);

}  // namespace littlesums::server
