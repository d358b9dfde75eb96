-- Two roles: a natural person with arable land, a building, a car, sanitation and
-- page-6 arrears; a legal person with courtyards only. The extravilan rates are the
-- office's initial ones (category 1, column A: 40 lei/ha).
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX, SCCLAD) VALUES (1, 'Deal', '1', 'POP ION', 'FIZICA', 'NU', 0);
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (2, 'Deal', '2', 'SC LUNCA SRL', 'JURIDICA', 'NU');
INSERT INTO Pag1 (IDGOS, L1A) VALUES (1, 2.5);
INSERT INTO Pag1 (IDGOS) VALUES (2);
INSERT INTO Pag4 (IDGOS) VALUES (1);
INSERT INTO Pag4 (IDGOS, CCA) VALUES (2, 350);
INSERT INTO Pag7 (IDGOS, LIN3) VALUES (1, 2);
INSERT INTO Pag7 (IDGOS) VALUES (2);
INSERT INTO Pag8 (IDGOS, LIN2, PEN2, LIN9) VALUES (1, 300, 30, 45);
INSERT INTO Pag8 (IDGOS) VALUES (2);
INSERT INTO Pag2 (IDGOS, IDCLAD, IDMANUAL, TIPC, DESTINATIE, SUPRAFD, ANUL, CODMAT, CUUTIL, ZONA, RANG, DATAEVAL, DATADOB, DATAIN, DATAVANZ, DATAOUT)
  VALUES (1, 1, 1, 'R', 1, 100, 1990, 0, 'DA', 'A', 4, '2000-01-01', '2010-01-01', '2010-01-01', '1900-01-01', '1900-01-01');
INSERT INTO AutoDet (IDGOS, IDDETA, TipAuto, Euro, Inmatric, Capacit, DataIn, Scutit)
  VALUES (1, 1, 'Autoturism cu capacitate <= 1600 cmc', 6, 1, 1598, 43952, ' ');
UPDATE Ini SET VALOARE = '20' WHERE NUME = 'Alte3';
-- A cancelled role's payment left its snapshots behind: the numbers they name are
-- never given again, whatever the counters say.
INSERT INTO UndelDat (IDANUL, IDGOS, IDDAT, SUMA, REST) VALUES (7, 9, 50, 10, 0);
INSERT INTO UndelSold (IDANUL, IDGOS, IDRES, SUMA, REST) VALUES (7, 9, 70, 10, 0);
