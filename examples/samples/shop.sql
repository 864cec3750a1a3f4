-- The sample SQLite database SHOP.SQLITE: a small shop's products and orders, for the table
-- form expert (scripts/run names it as the alias DEMOSHOP in IDAPI.INI).
CREATE TABLE PRODUCTS (
    ID INTEGER PRIMARY KEY,
    NAME VARCHAR(40) NOT NULL,
    PRICE NUMERIC(8, 2),
    IN_STOCK BOOLEAN,
    ADDED DATE,
    DESCRIPTION VARCHAR(1000),
    PICTURE BLOB
);
INSERT INTO PRODUCTS (ID, NAME, PRICE, IN_STOCK, ADDED, DESCRIPTION) VALUES
    (1, 'Brass compass', 24.50, 1, '1995-03-01', 'A pocket compass in a brass case.'),
    (2, 'Oak writing desk', 310.00, 0, '1995-04-12', 'Four drawers, leather top.'),
    (3, 'Fountain pen', 42.75, 1, '1995-06-30', 'Steel nib, blue-black ink included.'),
    (4, 'Desk lamp', 58.20, 1, '1995-07-14', 'Green glass shade.');

CREATE TABLE ORDERS (
    ID INTEGER PRIMARY KEY,
    PRODUCT INTEGER REFERENCES PRODUCTS (ID),
    QUANTITY SMALLINT,
    CUSTOMER VARCHAR(30),
    ORDERED DATETIME
);
INSERT INTO ORDERS (ID, PRODUCT, QUANTITY, CUSTOMER, ORDERED) VALUES
    (1, 1, 2, 'Ada Lovelace', '1995-08-01 10:15:00'),
    (2, 3, 1, 'Charles Babbage', '1995-08-02 14:40:00'),
    (3, 4, 3, 'Grace Hopper', '1995-08-05 09:05:00');
