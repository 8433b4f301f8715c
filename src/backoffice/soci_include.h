// The one way into SOCI. Debian's soci-config.h announces Boost support, which would make
// <soci/soci.h> pull in Boost headers that nothing here uses or installs.
#pragma once

#include <soci/soci-config.h>
#undef SOCI_HAVE_BOOST
#undef SOCI_HAVE_BOOST_DATE_TIME
#include <soci/soci.h>
