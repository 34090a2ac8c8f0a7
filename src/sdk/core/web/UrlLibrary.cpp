// The URL library, built into the program from its headers: the system offers no compiled copy of it.
#include <boost/url/src.hpp>
