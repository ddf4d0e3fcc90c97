/*
 * Describes a booking and its reply as constant tables that a SOAP layer can walk, with no code
 * per record. A member of kind Record names its type by text, and that text must equal a contract
 * name in kRecords; so the tree runs from Booking through status, portage and container down to
 * plain values. The member tables may stand in any order among themselves, but kRecords refers to
 * them by identifier and has to follow them. bookingRecords() hands out the finished list. There
 * are no arrays here, so a booking carries one status, one portage and one container record.
 */
#include "contracts/freight/Booking.h"

namespace vexor::contracts::freight {

namespace {

using soap::Kind;
using soap::NsKind;
using soap::NoFlags;
using soap::Optional;
using soap::Nillable;

// Shared by all the records below, the reply included, so changing this one name moves the whole
// booking tree to another namespace.
constexpr soap::Namespace kNsWebServiceCarga{NsKind::DataContract, "Dominio.ObjetosDeValor.WebService.Carga"};

// The Booking... records keep the service's own member order and are the only
// records whose members are required (no presence flags). RetornoBooking is an
// ordinary record: optional members in character-code order.

constexpr soap::Member kBooking[] = {
//   XML name                        kind          type                flags
    {"ProtocolReferenceIntegration", Kind::String, {},                 Nillable},
    {"ClientReference",              Kind::String, {},                 Nillable},
    {"Reference",                    Kind::String, {},                 Nillable},
    {"ModeOfTransport",              Kind::Int,    {},                 NoFlags},
    {"TypeOfTransport",              Kind::Int,    {},                 NoFlags},
    {"Status",                       Kind::Record, "BookingStatus",    Nillable},
    {"Portage",                      Kind::Record, "BookingPortage",   Nillable},
    {"Container",                    Kind::Record, "BookingContainer", Nillable},
};

// StatusMaritme and its type BookingStatusMaritme are the service's spellings.
constexpr soap::Member kBookingStatus[] = {
//   XML name          kind          type                    flags
    {"ShipmentStatus", Kind::Int,    {},                     NoFlags},
    {"StatusMaritme",  Kind::Record, "BookingStatusMaritme", Nillable},
    {"StatusAir",      Kind::Record, "BookingStatusAir",     Nillable},
};

// Has the four members of BookingStatusAir plus StatusRemarks at the end. StatusDateTime has no
// flags, so a status that is present must carry a time, while its code and location may be nil.
constexpr soap::Member kBookingStatusMaritme[] = {
//   XML name             kind            type flags
    {"StatusCode",        Kind::String,   {},  Nillable},
    {"StatusDateTime",    Kind::DateTime, {},  NoFlags},
    {"UTCTimeDifference", Kind::String,   {},  Nillable},
    {"StatusLocation",    Kind::String,   {},  Nillable},
    {"StatusRemarks",     Kind::String,   {},  Nillable},
};

// Kept as a separate type although it nearly equals the table above: the contract name differs and
// StatusRemarks is not part of it. A change to one table does not reach the other.
constexpr soap::Member kBookingStatusAir[] = {
//   XML name             kind            type flags
    {"StatusCode",        Kind::String,   {},  Nillable},
    {"StatusDateTime",    Kind::DateTime, {},  NoFlags},
    {"UTCTimeDifference", Kind::String,   {},  Nillable},
    {"StatusLocation",    Kind::String,   {},  Nillable},
};

// Groups three nested records and holds no values itself. Each may be nil, but its element is
// still required, since Optional is not set.
constexpr soap::Member kBookingPortage[] = {
//   XML name              kind          type                                flags
    {"Freight",            Kind::Record, "BookingPortageFreight",            Nillable},
    {"RoutingInformation", Kind::Record, "BookingPortageRoutingInformation", Nillable},
    {"CargoDetails",       Kind::Record, "BookingPortageCargoDetails",       Nillable},
};

// Ten of the 18 members are dates without flags, so the table gives a date that is not yet known
// neither an absent nor a nil form; a caller has to supply some value. BookingNumber is an Int and
// therefore cannot hold letters or leading zeros.
constexpr soap::Member kBookingPortageFreight[] = {
//   XML name                kind            type flags
    {"BookingDate",          Kind::DateTime, {},  NoFlags},
    {"BookingNumber",        Kind::Int,      {},  NoFlags},
    {"Despachante",          Kind::String,   {},  Nillable},
    {"PortOfLoading",        Kind::String,   {},  Nillable},
    {"PortOfLoadingETS",     Kind::DateTime, {},  NoFlags},
    {"PortOfDischargeETA",   Kind::DateTime, {},  NoFlags},
    {"RevisionOfDeparture",  Kind::DateTime, {},  NoFlags},
    {"Departure",            Kind::DateTime, {},  NoFlags},
    {"RevisionArrival",      Kind::DateTime, {},  NoFlags},
    {"FinalArrival",         Kind::DateTime, {},  NoFlags},
    {"GateOutDestination",   Kind::DateTime, {},  NoFlags},
    {"ShippingLineSCACCode", Kind::String,   {},  Nillable},
    {"OceanBLNo",            Kind::String,   {},  Nillable},
    {"VoyageNo",             Kind::String,   {},  Nillable},
    {"VesselName",           Kind::String,   {},  Nillable},
    {"ShipmentMovement",     Kind::Int,      {},  NoFlags},
    {"CargoDeadline",        Kind::DateTime, {},  NoFlags},
    {"DraftDeadline",        Kind::DateTime, {},  NoFlags},
};

// PortOfoadingLocation and PortOfDischargLocation are the service's spellings;
// VoyageNo and PortOfLoading differ in type from BookingPortageFreight.
constexpr soap::Member kBookingPortageRoutingInformation[] = {
//   XML name                  kind            type flags
    {"RoutingCode",            Kind::Int,      {},  NoFlags},
    {"VoyageNo",               Kind::Int,      {},  NoFlags},
    {"VesselName",             Kind::String,   {},  Nillable},
    {"PortOfoadingLocation",   Kind::String,   {},  Nillable},
    {"PortOfLoading",          Kind::DateTime, {},  NoFlags},
    {"PortOfDischargLocation", Kind::String,   {},  Nillable},
    {"PortOfDischarge",        Kind::DateTime, {},  NoFlags},
};

// The record may be nil in BookingPortage, but once present it must carry the count.
constexpr soap::Member kBookingPortageCargoDetails[] = {
//   XML name                 kind       type flags
    {"TotalNumberOfPackages", Kind::Int, {},  NoFlags},
};

// A wrapper with one member. ContainerDetails is a Record and not an Array, so there is room for a
// single container.
constexpr soap::Member kBookingContainer[] = {
//   XML name            kind          type                       flags
    {"ContainerDetails", Kind::Record, "BookingContainerDetails", Nillable},
};

// The two gate dates and ContainerAtCY are required values, whereas the terminal, container and
// seal texts can be nil.
constexpr soap::Member kBookingContainerDetails[] = {
//   XML name                  kind            type flags
    {"EmptyGate",              Kind::DateTime, {},  NoFlags},
    {"TerminalName",           Kind::String,   {},  Nillable},
    {"ContainerAtCY",          Kind::DateTime, {},  NoFlags},
    {"ContainerNumber",        Kind::String,   {},  Nillable},
    {"SealNumber",             Kind::String,   {},  Nillable},
    {"EmptyGateInDestination", Kind::DateTime, {},  NoFlags},
};

// Follows the other flag pattern: the Int and the Boolean may be left out but not be nil, while
// the two texts may be either. A reader must therefore tell a missing Status from a false one.
constexpr soap::Member kRetornoBooking[] = {
//   XML name               kind           type flags
    {"CodigoMensagem",      Kind::Int,     {},  Optional},
    {"Mensagem",            Kind::String,  {},  Optional | Nillable},
    {"ProtocoloReferencia", Kind::String,  {},  Optional | Nillable},
    {"Status",              Kind::Boolean, {},  Optional},
};

// A new record needs its member table and a row here; without the row, a member that names it
// finds no match in this list. The names are compared as text, so the compiler does not catch a
// misspelling.
constexpr soap::RecordDesc kRecords[] = {
//   contract name                       namespace           members
    {"Booking",                          kNsWebServiceCarga, kBooking},
    {"BookingStatus",                    kNsWebServiceCarga, kBookingStatus},
    {"BookingStatusMaritme",             kNsWebServiceCarga, kBookingStatusMaritme},
    {"BookingStatusAir",                 kNsWebServiceCarga, kBookingStatusAir},
    {"BookingPortage",                   kNsWebServiceCarga, kBookingPortage},
    {"BookingPortageFreight",            kNsWebServiceCarga, kBookingPortageFreight},
    {"BookingPortageRoutingInformation", kNsWebServiceCarga, kBookingPortageRoutingInformation},
    {"BookingPortageCargoDetails",       kNsWebServiceCarga, kBookingPortageCargoDetails},
    {"BookingContainer",                 kNsWebServiceCarga, kBookingContainer},
    {"BookingContainerDetails",          kNsWebServiceCarga, kBookingContainerDetails},
    {"RetornoBooking",                   kNsWebServiceCarga, kRetornoBooking},
};

} // namespace

// The span views an array with static storage, so it stays valid for the whole run and nobody
// frees it. Its length comes from the array, and a new row needs no count changed.
std::span<const soap::RecordDesc> bookingRecords()
{
    return kRecords;
}

} // namespace vexor::contracts::freight
