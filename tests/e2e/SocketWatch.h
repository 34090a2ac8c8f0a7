#pragma once

#include <string>
#include <vector>

// Every address this process has connected or sent to, or asked the resolver for, that is not on this machine: the
// calls of libc, of libcurl and of the game's own sockets all pass through here.
std::vector<std::string> OutsideAddresses();
