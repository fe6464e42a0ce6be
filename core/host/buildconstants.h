#ifndef BUILDCONSTANTS_H
#define BUILDCONSTANTS_H

// The maker's details that the programs carry: the application identity,
// the about box and the issue report use them.
namespace BuildConstants {

// The maker's internet domain, the application's organisation domain.
inline constexpr char organisationDomain[] = "halvane-technologies.com";
// Who answers questions and issue reports.
inline constexpr char supportContact[] = "Voltaris Support";
// Where issue reports are mailed to.
inline constexpr char supportMailAddress[] = "support@halvane-technologies.com";
// The maker's postal address below its name (UTF-8).
inline constexpr char postalStreet[] = "Gewerbestrasse 9";
inline constexpr char postalTown[] = "CH-4142 Münchenstein";

} // namespace BuildConstants

#endif // BUILDCONSTANTS_H
