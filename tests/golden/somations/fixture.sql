-- Somations of DEAL (see tests/enforcement/SomationFixture.h for the same town):
--   IDGOS ROL  name                     CNP              owes
--   1     "1"  POP ION                  1800101221144    building tax 300 of 2026 unpaid, arrears 100, sanitation 60
--   2     "2"  STEFAN & "FIUL" SRL (Ş)  RO18547290       arrears 100 on buildings (legal person)
--   3     "3"  ZERO ZERO                2850315123457    vehicle tax 500 of 2026 only
--   4     "4"  FARA COD                 (none)           arrears 50
--   5     "5"  COD GRESIT               1800101221145    arrears 70
--   6     "6"  MULTE TAXE               1961212400129    21 fees of 10 lei, each its own document
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (1, 'DEAL', '1', 'POP ION', '1800101221144', 'Unirii', '1', 'FIZICA', 'NU', 'A1');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (2, 'DEAL', '2', 'ŞTEFAN & "FIUL" SRL', 'RO18547290', 'Morii', '2', 'JURIDICA', 'NU', 'A1');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (3, 'DEAL', '3', 'ZERO ZERO', '2850315123457', 'Unirii', '3', 'FIZICA', 'NU', 'A1');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (4, 'DEAL', '4', 'FARA COD', '', 'Unirii', '4', 'FIZICA', 'NU', 'A1');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (5, 'DEAL', '5', 'COD GRESIT', '1800101221145', 'Unirii', '5', 'FIZICA', 'NU', 'A1');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (6, 'DEAL', '6', 'MULTE TAXE', '1961212400129', 'Unirii', '6', 'FIZICA', 'NU', 'A1');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, DATOR, TIP) VALUES (1, 1, 'DEAL', '1', 'Impozit pe cladiri', 300, 300, 100, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATOR, TIP) VALUES (2, 2, 'DEAL', '2', 'Impozit pe cladiri', 100, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, TIP) VALUES (3, 3, 'DEAL', '3', 'Impozit pe mijloace de transport', 500, 500, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATOR, TIP) VALUES (4, 4, 'DEAL', '4', 'Impozit pe cladiri', 50, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATOR, TIP) VALUES (5, 5, 'DEAL', '5', 'Impozit pe cladiri', 70, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, SUMA, SUMA2, REST, RESTINI, TIP, UM, CANT)
  VALUES (1, 1, '2026-02-10', 'DEAL', '1', 'Salubritate', 'Salubritate', 'Contract 2', 60, 60, 0, 0, 'M', 'buc', 1);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, SUMA, SUMA2, REST, RESTINI, TIP, UM, CANT)
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 21)
  SELECT 100 + i, 6, '2026-01-' || printf('%02d', i), 'DEAL', '6', 'Salubritate', 'Salubritate', 'Factura ' || i, 10, 10, 0, 0, 'M', 'buc', 1 FROM n;
UPDATE CODCL SET CODCLF = '21.A.' || IDCOD, CODCLJ = '21.B.' || IDCOD;
-- Sanitation has no budget account: its lines print "-".
DELETE FROM CODCL WHERE GRUPA = 'Salubritate';
UPDATE Ini SET VALOARE = 'PRIMARIA COMUNEI DEAL' WHERE NUME = 'PrimariaLab';
UPDATE Ini SET VALOARE = '4231237' WHERE NUME = 'CUILab';
UPDATE Ini SET VALOARE = 'Deal' WHERE NUME = 'LocalitateaLab';
UPDATE Ini SET VALOARE = 'ALBA' WHERE NUME = 'JudetulLab';
UPDATE Ini SET VALOARE = 'ION CONTABIL' WHERE NUME = 'ContabilLab';
