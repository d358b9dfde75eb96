-- The start of 2026 (see tests/lists/store/ListServiceTest.cpp):
--   IDGOS ROL   SATUL TIP       at 1 January
--   1     "5"   DEAL  FIZICA    buildings: arrears 200, penalties 15
--   2     "10"  DEAL  FIZICA    buildings: arrears 100 offset by a credit of 100
--   3     "49"  DEAL  FIZICA    sanitation 60 owed since 2025
--   4     "100" VALE  FIZICA    buildings: credit 120
--   5     "4"   DEAL  FIZICA    buildings: arrears 30 (at the address of 1)
--   6     "101" DEAL  JURIDICA  vehicles: arrears 40
--   7     "A1"  DEAL  FIZICA    nothing
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (1, 'DEAL', '5', 'POP ION', '181', 'Unirii', '1', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (2, 'DEAL', '10', 'ION ANA', '182', 'Unirii', '2', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (3, 'DEAL', '49', 'VECHI VASILE', '183', 'Unirii', '3', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (4, 'VALE', '100', 'VALE VASILE', '184', 'Morii', '4', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (5, 'DEAL', '4', 'DAN DAN', '185', 'Unirii', '1', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (6, 'DEAL', '101', 'AGRO SRL', 'RO186', 'Unirii', '6', 'JURIDICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (7, 'DEAL', 'A1', 'FARA NUMAR', '187', 'Unirii', '7', 'FIZICA', 'NU');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATORI, DATOR, MAJORI, MAJOR, SUMA, REST, TIP) VALUES (1, 1, 'DEAL', '5', 'Impozit pe cladiri', 200, 200, 15, 15, 300, 300, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATORI, DEPOZI, DATOR, DEPOZ, TIP) VALUES (2, 2, 'DEAL', '10', 'Impozit pe cladiri', 100, 100, 100, 100, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DEPOZI, DEPOZ, TIP) VALUES (4, 4, 'VALE', '100', 'Impozit pe cladiri', 120, 120, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATORI, DATOR, TIP) VALUES (5, 5, 'DEAL', '4', 'Impozit pe cladiri', 30, 30, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATORI, DATOR, TIP) VALUES (6, 6, 'DEAL', '101', 'Impozit pe mijloace de transport', 40, 40, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, REST, RESTINI, TIP, UM, CANT)
  VALUES (1, 3, '2026-01-01', 'DEAL', '49', 'Salubritate', 'Salubritate', 0, 0, 60, 60, 'M', 'buc', 1);
-- For the summary ("Rezumat"), nothing of it before 1 January:
--   1: sanitation of February, 100 with a reduction of 10; operator tag A1
--   2: a purchase of February (debt of the year) of 40 on its settled building tax
--   4: building tax 150 of the year against its credit of 120: owes 30; operator tag A1
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, REDUC, REST, RESTINI, TIP, UM, CANT)
  VALUES (2, 1, '2026-02-01', 'DEAL', '5', 'Salubritate', 'Salubritate', 100, 100, 10, 0, 0, 'M', 'buc', 1);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, PENDATA, SUMAINI, SUMAC)
  VALUES (1, 2, 'Impozit pe cladiri', 'Contract 9', 9, 'Cumparare', 'Cumparare', '2026-02-01', '2026-12-31', 40, 40);
UPDATE SoldCalc SET SUMA = 150, REST = 150 WHERE IDRES = 4;
UPDATE Gospodar SET INDOP = 'A1' WHERE IDGOS IN (1, 4);
