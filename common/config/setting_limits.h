// Number settings whose value would stop the program from working, set back to their defaults.
#pragma once
#include <string>
#include <vector>

namespace vorkel::config {

/// MaxDim, MaxMsgLines and MaxBatchMegabytes of 0 or below cannot work (no file would be
/// taken from a listing, no message part would end, nothing could be unpacked): each such
/// value becomes its default, and one text per value says so, for the log:
/// "< MaxDim 0 is out of range: 128 used! >"; a FidoCharset that names no FidoNet charset
/// becomes CP437 the same way ("< FidoCharset EBCDIC is unknown: CP437 used! >"), and an
/// InternetCharset other than UTF-8 (NO and OFF: none) is cleared ("... unknown: off used!").
/// Before them, Cfg.NotNumbers: one text per number value that held no number ("< Loggin two is not
/// a number!
/// >", the line's key and value).  Empty when every value can be used.
std::vector<std::string> ReplaceUnusableLimits();

}  // namespace vorkel::config
