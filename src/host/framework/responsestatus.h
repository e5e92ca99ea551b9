// XL::ResponseStatus: the outcome of one request or device exchange. Translators also throw it
// by value to end a request with that outcome.
#pragma once

namespace XL {

enum ResponseStatus : int {
    ResponseOkay = 0,
    ResponseTimeout = 1,
    ResponseBadPacket = 2,
    ResponseSiteNotConnected = 3,
    ResponseSiteNotResponding = 4,
    ResponseNone = 5, // sent, no answer asked for
};

} // namespace XL
