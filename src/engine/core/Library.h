#pragma once

#include <string>
#include <utility>

// A shared library that a program opens when it first needs it rather than linking it, so that a process that never
// needs it never loads it nor the libraries that it pulls in. The library's header gives the functions' types; the
// caller keeps a table of those it uses and fills it with Look.
class Library {
public:
    // Opens the library file `name`; `what` names it in errors ("The HTTP client").
    Library(std::string name, std::string what);
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    // The library stays open, as the functions looked up in it are used until the process ends, unless Close is called.
    ~Library() = default;

    template <class Function>
    void Look(const char* symbol, Function& slot) {
        slot = reinterpret_cast<Function>(Find(symbol));
    }

    // Why the library cannot be used: it did not open, or a function looked up is missing. Empty when it can.
    std::string Error() const;
    const std::string& Name() const { return name; }
    // Closes it, for a library that cannot be used after all. The functions looked up in it are gone.
    void Close();

private:
    void* Find(const char* symbol);

    std::string name;
    std::string what;
    void* handle = nullptr;
    std::string openError;
    std::string missing;
};

// A table of a library's functions is written once, as a list of X(slot, function): the table's fields from it with
// HENHOUSE_LIBRARY_SLOT, and the lookups that fill them, inside a fill given `library` and `api`, with
// HENHOUSE_LIBRARY_LOOK.
#define HENHOUSE_LIBRARY_SLOT(slot, function) decltype(&::function) slot = nullptr;
#define HENHOUSE_LIBRARY_LOOK(slot, function) library.Look(#function, api.slot);

// A table of the functions that a caller uses of a library, and why they cannot be used: empty when they can.
template <class Api>
struct FunctionTable {
    Api api;
    std::string error;
};

// Opens the library and has `fill` look up the functions into the table; `check`, once they are all there, may still
// find the library unfit and say why. A library that cannot be used is closed; one that can stays open.
template <class Api, class Fill, class Check>
FunctionTable<Api> OpenFunctions(std::string name, std::string what, Fill&& fill, Check&& check) {
    FunctionTable<Api> table;
    Library library{std::move(name), std::move(what)};
    std::forward<Fill>(fill)(library, table.api);
    table.error = library.Error();
    if (table.error.empty()) table.error = std::forward<Check>(check)(table.api);
    if (!table.error.empty()) library.Close();
    return table;
}

template <class Api, class Fill>
FunctionTable<Api> OpenFunctions(std::string name, std::string what, Fill&& fill) {
    return OpenFunctions<Api>(std::move(name), std::move(what), std::forward<Fill>(fill),
                              [](const Api&) { return std::string{}; });
}
