#pragma once

namespace ovra {

class CardVault;
class Database;

// Brings a company database to sealed card values: adds the OrderCard table where it is missing,
// then seals each card number and code an order still keeps in clear (from before sealing),
// leaving the number's mask in the header. One immediate transaction, which overwrites the
// freed clear text in the file; the key is made only when a value needs sealing.
void sealClearCardValues(Database& db, CardVault& vault);

} // namespace ovra
