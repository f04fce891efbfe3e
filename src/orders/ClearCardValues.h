#pragma once

namespace ovra {

class CardVault;
class Database;

// Whether sealClearCardValues has more to do than keep the key's check value: the tables of sealed
// values are missing, or an order still keeps card text in clear. Reads every order.
bool needsCardSealing(Database& db);

// Brings a company database to sealed card values: adds the OrderCard and CardKeyCheck tables
// where they are missing, then seals each card number and code an order still keeps in clear
// (from before sealing), leaving the number's mask in the header, and keeps the key's check value
// where none is stored and the key opens the stored cards. One immediate transaction, which
// overwrites the freed clear text in the file; the key is made only when a value needs sealing.
// Returns how many orders had card values in clear.
int sealClearCardValues(Database& db, CardVault& vault);

} // namespace ovra
