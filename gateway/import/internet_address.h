// Internet address header values ("From:", "To:", ...) split into a personal name and an address.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::importing {

struct InternetAddress {
  std::string name;
  std::string address;  // lower case; empty when the value holds none
};

/// Takes "Name <addr>", "addr (Name)" and "first_last@host" apart; of two addresses joined by
/// ", " (no brackets) the one holding Cfg.BareDomain is kept.  The name is cut before its
/// first "-", "(" or "<", loses its double quotes and outer blanks, is the local part of the
/// address when empty, and is given capitals (CapitalizeWords) when it begins in lower case.
InternetAddress SplitInternetAddress(std::string_view value);

}  // namespace vorkel::importing
