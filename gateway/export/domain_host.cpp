// The gateway's UUCP host name, taken from its Internet domain.
#include "gateway/export/domain_host.h"

namespace vorkel::exporting {

std::string DomainHost(const std::string& internetDomain) {
  if (internetDomain.empty()) return "";
  const std::string rest = internetDomain.substr(1);
  return rest.substr(0, rest.find('.'));
}

}  // namespace vorkel::exporting
