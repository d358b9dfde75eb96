-- Last year (2025): role 1 with building arrears 1000 and 50 carried, a sale of
-- 0.5 ha extravilan with a bad second pair, a building that left in 2025 and one
-- sold in January of the new year; role 2 with only a credit; role 3 never assessed.
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (1, 'Deal', '1', 'Pop Ion', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (2, 'Deal', '2', 'Pop Ana', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (3, 'Deal', '3', 'Pop Dan', 'FIZICA', 'NU');
INSERT INTO Pag1 (IDGOS, L1A) VALUES (1, 2);
INSERT INTO Pag8 (IDGOS, LIN2, PEN2) VALUES (1, 777, 77);
INSERT INTO Pag8 (IDGOS, LIN1, LIN9) VALUES (3, 40, 15);
INSERT INTO Pag2 (IDGOS, IDCLAD, DATAOUT) VALUES (1, 1, '2025-06-30');
INSERT INTO Pag2 (IDGOS, IDCLAD, DATAOUT) VALUES (1, 2, '2026-01-15');
INSERT INTO Pag2 (IDGOS, IDCLAD) VALUES (1, 3);
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, DATOR, MAJOR, TIP)
  VALUES (1, 1, 'Deal', '1', 'Impozit pe cladiri', 0, 0, 1000, 50, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, DEPOZ, TIP)
  VALUES (2, 2, 'Deal', '2', 'Impozit pe mijloace de transport', 0, 0, 300, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, REST, SUMA2, RESTINI, TIP, UM, CANT)
  VALUES (1, 1, '2025-02-01', 'Deal', '1', 'Salubritate', 'Salubritate', 60, 0, 60, 0, 'M', 'buc', 1);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, REST, SUMA2, RESTINI, TIP, UM, CANT)
  VALUES (2, 1, '2025-03-01', 'Deal', '1', 'Taxa habitat', 'Taxa habitat', 0, 80, 0, 80, 'M', 'buc', 1);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, DINDATA, PENDATA, FISIER, CAMP1, VAL1, CAMP2, VAL2, SUMAINI, SUMAC)
  VALUES (1, 1, 'Impozit pe teren extravilan', 'Vanzare', '2025-05-10', '2025-05-01', 'PAG1', 'L1A', '0,5', 'IDGOS', '9', -20, -20);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, DINDATA, PENDATA, FISIER, SUMAINI, SUMAC)
  VALUES (2, 1, 'Impozit pe cladiri', 'Majorare', '2025-06-10', '2025-06-01', 'PAG2', 500, 500);
-- Besides: role 1 sold 5 ha more than its 1.5 ha left (kept at 0); role 2 holds
-- 9999 ha of L2B and bought 5 more, which the column cannot hold (left out).
INSERT INTO Pag1 (IDGOS, L2B) VALUES (2, 9999);
INSERT INTO Debit (IDDEB, IDGOS, NR, GRUPA, CATEG, DINDATA, PENDATA, FISIER, CAMP1, VAL1, SUMAINI, SUMAC)
  VALUES (3, 1, 14, 'Impozit pe teren extravilan', 'Vanzare', '2025-09-10', '2025-09-01', 'PAG1', 'L1A', '5', -80, -80);
INSERT INTO Debit (IDDEB, IDGOS, NR, GRUPA, CATEG, DINDATA, PENDATA, FISIER, CAMP1, VAL1, SUMAINI, SUMAC)
  VALUES (4, 2, 15, 'Impozit pe teren extravilan', 'Cumparare', '2025-10-10', '2025-10-01', 'PAG1', 'L2B', '5', 90, 90);
