-- Role 1 with a blank person kind, as a legacy import can bring it: a natural person,
-- paid with its discount on the natural person's accounts. Two roles, each with a building balance (arrears 50, penalties 5, this year's
-- tax 100 less a discount of 10) and a sanitation fee of 60.
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (1, 'Deal', '1', 'Pop "Ion" 1', '', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (2, 'Deal', '2', 'Pop "Ion" 2', 'FIZICA', 'NU');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, REDUC, DATOR, MAJOR, TIP)
  VALUES (1, 1, 'Deal', '1', 'Impozit pe cladiri', 100, 100, 10, 50, 5, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, REDUC, DATOR, MAJOR, TIP)
  VALUES (2, 2, 'Deal', '2', 'Impozit pe cladiri', 100, 100, 10, 50, 5, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, TIP, UM, CANT)
  VALUES (1, 1, '2026-01-01', 'Deal', '1', 'Salubritate', 'Salubritate', 60, 60, 'M', 'buc', 1);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, TIP, UM, CANT)
  VALUES (2, 2, '2026-01-01', 'Deal', '2', 'Salubritate', 'Salubritate', 60, 60, 'M', 'buc', 1);
UPDATE CODCL SET CODCLF = '21.A.' || IDCOD, CODCLJ = '21.B.' || IDCOD;
