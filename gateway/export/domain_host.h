// The gateway's UUCP host name, taken from its Internet domain.
#pragma once
#include <string>

namespace vorkel::exporting {

/// The characters of internetDomain after its first (the at-sign) up to, not including, the
/// next "." (all of them when there is none): "@gate.example.org" gives "gate".  The news
/// Path and the UUCP job names use it.
std::string DomainHost(const std::string& internetDomain);

}  // namespace vorkel::exporting
