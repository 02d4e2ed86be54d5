#pragma once
#include <string>
#include <vector>

namespace testsupport {

// The names of the public fields and methods that a header declares for a class, read from the
// header itself, so that a test comparing them with the class's registered members also checks a
// member added later. Constructors, destructors, nested types and type aliases are left out; a
// name with a trailing underscore (a C++ keyword) is given without it, as it is registered.
std::vector<std::string> publicMembersDeclared(const std::string& headerPath, const std::string& className);

}  // namespace testsupport
