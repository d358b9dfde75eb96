-- The locality DEAL on 2 March 2026 (see tests/enforcement/NotesFixture.h):
--   IDGOS ROL  owes                                                   T
--   1     "1"  building tax 300 (not late, a discount of 30) + sanitation 60  360
--   2     "2"  nothing                                                0
--   3     "3"  arrears 100, three month boundaries: 3 (legal person) 103
--   4     "10" vehicle tax 500, a credit of 100 on buildings         400
--   5     "0"  arrears 50 (marked without penalties, office allows)   50
--   6     "49" sanitation of 2025, 80, and a "Taxa" debt of the year 200
-- and VALE (IDGOS 7, ROL "1", owes 200).
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (1, 'DEAL', '1', 'POP ION', '181', 'Unirii', '1', 'FIZICA', 'NU', 'A1');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (2, 'DEAL', '2', 'ION ANA', '182', 'Unirii', '2', 'FIZICA', 'NU', 'A1');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (3, 'DEAL', '3', 'AGRO SRL', 'RO183', 'Unirii', '3', 'JURIDICA', 'NU', 'B2');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (4, 'DEAL', '10', 'DAN DAN', '184', 'Unirii', '4', 'FIZICA', 'NU', 'B2');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (5, 'DEAL', '0', 'ZERO ZERO', '185', '', 'nr. 5', 'FIZICA', 'DA', 'A1');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (6, 'DEAL', '49', 'VECHI VASILE', '186', 'Unirii', '6', 'FIZICA', 'NU', 'A1');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP) VALUES (7, 'VALE', '1', 'VALE VASILE', '187', 'Morii', '7', 'FIZICA', 'NU', 'A1');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, REDUC, TIP) VALUES (1, 1, 'DEAL', '1', 'Impozit pe cladiri', 300, 300, 30, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, TIP) VALUES (2, 2, 'DEAL', '2', 'Impozit pe cladiri', 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATOR, TIP) VALUES (3, 3, 'DEAL', '3', 'Impozit pe cladiri', 100, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, TIP) VALUES (4, 4, 'DEAL', '10', 'Impozit pe mijloace de transport', 500, 500, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DEPOZ, TIP) VALUES (5, 4, 'DEAL', '10', 'Impozit pe cladiri', 100, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATOR, TIP) VALUES (6, 5, 'DEAL', '0', 'Impozit pe cladiri', 50, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, TIP) VALUES (7, 7, 'VALE', '1', 'Impozit pe cladiri', 200, 200, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, REST, RESTINI, TIP, UM, CANT)
  VALUES (1, 1, '2026-01-10', 'DEAL', '1', 'Salubritate', 'Salubritate', 60, 60, 0, 0, 'M', 'buc', 1);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, REST, RESTINI, TIP, UM, CANT)
  VALUES (2, 6, '2025-11-10', 'DEAL', '49', 'Salubritate', 'Salubritate', 0, 0, 80, 80, 'M', 'buc', 1);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, PENDATA, SUMAINI, SUMAC)
  VALUES (1, 6, 'Impozit pe cladiri', 'Contract 9', 9, 'Taxa', 'Taxa', '2026-01-15', '2026-01-15', 200, 200);
UPDATE CODCL SET CODCLF = '21.A.' || IDCOD, CODCLJ = '21.B.' || IDCOD;
UPDATE Ini SET VALOARE = 'PRIMARIA COMUNEI DEAL' WHERE NUME = 'PrimariaLab';
UPDATE Ini SET VALOARE = '4231234' WHERE NUME = 'CUILab';
UPDATE Ini SET VALOARE = 'Deal, str. Primariei 1' WHERE NUME = 'LocalitateaLab';
UPDATE Ini SET VALOARE = 'ALBA' WHERE NUME = 'JudetulLab';
