-- The locality DEAL, calculated on 15 February 2026 (before the first due date):
--   IDGOS ROL  holder                  CNP   owns                                      owes
--   1     "1"  POP ION (natural)        1... a house, a shop, land (zone F too), a car building 300 - 30 discount, sanitation 60
--   2     "2"  ION ANA (natural)        2... nothing                                   nothing
--   3     "3"  AGRO {SRL} (legal)       CUI  an office valued 120000.50               building arrears 100 (+ penalties)
--   4     "4"  STRAIN MARC (natural)    7... nothing                                   17 fees of 10 lei
--   5     "5"  VECIN VASILE (natural)   9... nothing                                   nothing
--   6     "6"  FARA COD (natural)       ''   a house sold in 2025, a car written off  nothing
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (1, 'DEAL', '1', 'POP ION', '1800101120011', 'Unirii', 'nr. 1', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (2, 'DEAL', '2', 'ION ANA', '2800101120018', 'Unirii', 'nr. 2', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (3, 'DEAL', '3', 'AGRO {SRL}', '4231238', 'Garii', 'nr. 3', 'JURIDICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (4, 'DEAL', '4', 'STRAIN MARC', '7800101120016', '', 'nr. 4', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (5, 'DEAL', '5', 'VECIN VASILE', '9800101120014', 'Morii', 'nr. 5', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (6, 'DEAL', '6', 'FARA COD', '', 'Morii', 'nr. 6', 'FIZICA', 'NU');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, REDUC, TIP) VALUES (1, 1, 'DEAL', '1', 'Impozit pe cladiri', 300, 300, 30, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, DATOR, TIP) VALUES (2, 3, 'DEAL', '3', 'Impozit pe cladiri', 100, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, REST, RESTINI, TIP, UM, CANT)
  VALUES (1, 1, '2026-01-10', 'DEAL', '1', 'Salubritate', 'Salubritate', 60, 60, 0, 0, 'M', 'buc', 1);
-- Role 4: seventeen fees of 10 lei, Taxa 01 .. Taxa 17.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 17)
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, REST, RESTINI, TIP, UM, CANT)
  SELECT 100 + i, 4, '2026-01-05', 'DEAL', '4', printf('Taxa %02d', i), printf('Taxa %02d', i), 10, 10, 0, 0, 'M', 'buc', 1 FROM n;
-- Role 1: a house of 100 m2 (zone A, rank IV, concrete, with utilities: 2677 x 1.10 x 100
-- = 294470.00), a shop evaluated at 50000 in 2024, and a shed sold in 2025.
INSERT INTO Pag2 (IDGOS, IDCLAD, IDMANUAL, ADRESA, MIXTA, APT8, TIPC, ACTAGR, DATAEVAL, VALOAREN, DESTINATIE, ZONA, RANG, SUPRAFD, ANUL, CODMAT, CUUTIL, DATAIN, DATAVANZ, DATAOUT)
  VALUES (1, 11, 2, 'str.Unirii nr. 1', '', 'NU', 'R', 'NU', '2000-01-01', 0, 1, 'A', 4, 100, 1990, 0, 'DA', '2000-01-01', '1900-01-01', '1900-01-01');
INSERT INTO Pag2 (IDGOS, IDCLAD, IDMANUAL, ADRESA, MIXTA, APT8, TIPC, ACTAGR, DATAEVAL, VALOAREN, DESTINATIE, ZONA, RANG, SUPRAFD, ANUL, CODMAT, CUUTIL, DATAIN, DATAVANZ, DATAOUT)
  VALUES (1, 12, 1, '', '', 'NU', 'N', 'NU', '2024-05-10', 50000, 1, 'A', 4, 40, 2010, 0, 'DA', '2010-01-01', '1900-01-01', '1900-01-01');
INSERT INTO Pag2 (IDGOS, IDCLAD, IDMANUAL, ADRESA, MIXTA, APT8, TIPC, ACTAGR, DATAEVAL, VALOAREN, DESTINATIE, ZONA, RANG, SUPRAFD, ANUL, CODMAT, CUUTIL, DATAIN, DATAVANZ, DATAOUT)
  VALUES (1, 13, 3, '', '', 'NU', 'R', 'NU', '2000-01-01', 0, 2, 'A', 4, 20, 1980, 1, 'NU', '2000-01-01', '2025-06-01', '2025-06-01');
-- Role 3: an office evaluated at 120000.50 in 2023.
INSERT INTO Pag2 (IDGOS, IDCLAD, IDMANUAL, ADRESA, MIXTA, APT8, TIPC, ACTAGR, DATAEVAL, VALOAREN, DESTINATIE, ZONA, RANG, SUPRAFD, ANUL, CODMAT, CUUTIL, DATAIN, DATAVANZ, DATAOUT)
  VALUES (3, 31, 1, 'str.Garii nr. 3', '', 'NU', 'N', 'NU', '2023-03-01', 120000.5, 1, 'A', 4, 200, 2000, 0, 'DA', '2005-01-01', '1900-01-01', '1900-01-01');
-- Role 6: a house sold in 2025.
INSERT INTO Pag2 (IDGOS, IDCLAD, IDMANUAL, ADRESA, MIXTA, APT8, TIPC, ACTAGR, DATAEVAL, VALOAREN, DESTINATIE, ZONA, RANG, SUPRAFD, ANUL, CODMAT, CUUTIL, DATAIN, DATAVANZ, DATAOUT)
  VALUES (6, 61, 1, '', '', 'NU', 'R', 'NU', '2000-01-01', 0, 1, 'A', 4, 80, 1970, 0, 'DA', '2000-01-01', '2025-03-01', '2025-03-01');
-- Role 1: a yard of 500 m2 in zone A, arable land of 0.25 ha in zone B and pasture
-- of 0.1 ha in zone F inside the village; 1.5 ha of arable land outside, zone A.
INSERT INTO Pag4 (IDGOS, CCA, AL1B, AL2F) VALUES (1, 500, 0.25, 0.1);
INSERT INTO Pag1 (IDGOS, L1A) VALUES (1, 1.5);
INSERT INTO AutoDet (IDGOS, IDDETA, TipAuto, Marca, Combus, Euro, Inmatric, AnulF, Capacit, Serie, SerieM, DataOut)
  VALUES (1, 1, 'Autoturisme', 'DACIA', 'benzina', 5, 1, 2015, 1390, 'UU1ABC', 'K7M123', 0);
INSERT INTO AutoDet (IDGOS, IDDETA, TipAuto, Marca, Combus, Euro, Inmatric, AnulF, Capacit, Serie, SerieM, DataOut)
  VALUES (6, 2, 'Autoturisme', 'LADA', 'benzina', 0, 1, 1985, 1200, '', '', 45000);
UPDATE CODCL SET CODCLF = '21.A.' || IDCOD, CODCLJ = '21.B.' || IDCOD;
UPDATE Ini SET VALOARE = 'PRIMARIA COMUNEI DEAL' WHERE NUME = 'PrimariaLab';
UPDATE Ini SET VALOARE = '4231234' WHERE NUME = 'CUILab';
UPDATE Ini SET VALOARE = 'Deal' WHERE NUME = 'LocalitateaLab';
UPDATE Ini SET VALOARE = 'ALBA' WHERE NUME = 'JudetulLab';
UPDATE Ini SET VALOARE = 'Ion Primarul' WHERE NUME = 'PrimarLab';
