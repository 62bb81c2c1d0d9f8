#pragma once
// IpAndCountry: the event server's answer to the country lookup of the revenue estimate.

#include <string>

struct IpAndCountry {
    std::string ip;
    std::string country;  // upper-case country code, matched against IPData::upper_country_code
};
