#pragma once
// Loads a small local text file (version.xml and the like) as an event: the file is read on a
// later turn of the loop and the completion handler gets its text. A failure calls the error
// handler when there is one and is otherwise silent. The load belongs to `owner`: ending the
// scope before the turn comes cancels it, and neither handler runs.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/core/loop.h"
#include "runtime/core/scope.h"
#include "runtime/platform/file_error.h"

namespace lectern::rt {

using TextLoaded = std::function<void(const std::string& text)>;
using TextLoadFailed = std::function<void(const FileError& error)>;

// `source` is an absolute native path or a file URL ("file:///..."). Nothing is ever fetched
// from a network: any other URL, and a relative path, fail. A leading UTF-8 byte-order mark is
// dropped from the text. Returns the loop task, which cancel() also stops.
TaskId loadText(Loop& loop, std::string_view source, Scope& owner, TextLoaded onLoaded,
                TextLoadFailed onFailed = {});

}  // namespace lectern::rt
